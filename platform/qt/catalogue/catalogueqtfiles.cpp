#include "platform/qt/catalogue/catalogueqtfiles.h"

#include <QFile>
#include <QSaveFile>

std::optional<std::string> TQtCatalogueFiles::readfile(const std::string& path, std::size_t maxbytes)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::string contents;
    contents.reserve(static_cast<std::size_t>(std::min<qint64>(file.size(), static_cast<qint64>(maxbytes))));
    constexpr qint64 chunk = 64 * 1024;
    while (contents.size() < maxbytes) {
        const auto wanted = std::min<qint64>(chunk, static_cast<qint64>(maxbytes - contents.size()));
        const QByteArray piece = file.read(wanted);
        if (piece.isEmpty())
            break;  // end of file, or a read error: keep what came before it
        contents.append(piece.constData(), static_cast<std::size_t>(piece.size()));
    }
    return contents;
}

bool TQtCatalogueFiles::replacefile(const std::string& path, std::string_view contents)
{
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(contents.data(), static_cast<qint64>(contents.size())) != static_cast<qint64>(contents.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
