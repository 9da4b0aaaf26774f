/*
 * Supplies a station's logo from a folder of kept files or from the network, with at most one
 * fetch waiting. A request first drops the waiting one, then answers at once for an unusable
 * address, a remembered failure or a readable kept file, and otherwise starts a GET whose callback
 * ends in fetched. Bytes from disk and from the network go through the same decodeLogo, so a kept
 * file that no longer decodes is fetched again.
 */
#include "player/ui/stationlogo.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSaveFile>
#include <QUrl>

namespace {
constexpr const char* userAgent = "tarntvradio";

bool fetchable(const std::string& address)
{
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() &&
        (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}
}  // namespace

QImage decodeLogo(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.size() > logoByteLimit)
        return {};
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size is read from the header first: a small file may claim a huge picture.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > logoSideLimit || size.height() > logoSideLimit)
        return {};
    QImage image;
    // The header's size is only a claim, so the decoded picture is measured as well.
    if (!reader.read(&image) || image.width() > logoSideLimit || image.height() > logoSideLimit)
        return {};
    return image;
}

StationLogo::StationLogo(IHttpRequests& http, QString folder) : m_http(http), m_folder(std::move(folder)) {}

StationLogo::~StationLogo()
{
    // The callback given to startGet holds this object, so a waiting request is cancelled before
    // the object goes.
    cancelPending();
}

QString StationLogo::filePath(const std::string& address) const
{
    // The hash in hex is 64 characters from 0-9 and a-f, so no slash or dot of the address reaches
    // the file name.
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(address), QCryptographicHash::Sha256).toHex();
    return QDir(m_folder).filePath(QString::fromLatin1(hash) + QStringLiteral(".logo"));
}

void StationLogo::cancelPending()
{
    if (m_waiting)
        m_http.cancel(m_pending);
    m_waiting = false;
    m_shown = nullptr;
}

void StationLogo::request(const std::string& address, Shown shown)
{
    cancelPending();
    if (address.empty() || m_failed.contains(address) || !fetchable(address)) {
        shown({});
        return;
    }
    QFile kept(filePath(address));
    if (kept.open(QIODevice::ReadOnly)) {
        // One byte more than the limit is read, so a file that is too big arrives as 524289 bytes
        // and is refused instead of being cut to a size that passes.
        const QImage image = decodeLogo(kept.read(logoByteLimit + 1));
        if (!image.isNull()) {
            shown(image);
            return;
        }
    }
    m_shown = std::move(shown);
    m_waiting = true;
    m_pending = m_http.startGet(address, userAgent, [this, address](HttpResult result) {
        m_waiting = false;
        fetched(address, result);
    });
}

void StationLogo::fetched(const std::string& address, const HttpResult& result)
{
    const QByteArray bytes = QByteArray::fromStdString(result.body);
    const QImage image = result.ok ? decodeLogo(bytes) : QImage();
    if (image.isNull()) {
        m_failed.insert(address);
    } else if (QDir().mkpath(m_folder)) {
        // Written whole or not at all; a logo that cannot be kept is still shown.
        QSaveFile file(filePath(address));
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
            file.commit();
    }
    // Moved out before the call, because shown may call request again and that sets m_shown anew.
    Shown shown = std::move(m_shown);
    m_shown = nullptr;
    if (shown)
        shown(image);
}
