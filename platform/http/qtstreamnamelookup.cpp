#include "platform/http/qtstreamnamelookup.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace {
// The headers a stream names itself in, the most common first.
constexpr const char* nameHeaders[] = {"icy-name", "ice-name", "x-audiocast-name"};

// The timer may end its lookup from its own timeout: it goes when that call is over.
struct LaterDeleter {
    void operator()(QObject* object) const { object->deleteLater(); }
};

std::string timeLimitText(int timeLimitMs)
{
    const int seconds = (timeLimitMs + 999) / 1000;
    return "The stream sent no answer within " + std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}
}

struct QtStreamNameLookup::Active {
    QNetworkReply* reply = nullptr;  // aborted and deleted later by take()
    std::unique_ptr<QTimer, LaterDeleter> limit{new QTimer};
    DoneCallback done;
};

QtStreamNameLookup::QtStreamNameLookup(int timeLimitMs) : m_timeLimitMs(timeLimitMs)
{
    m_manager.setProxy(QNetworkProxy::NoProxy);
}

QtStreamNameLookup::~QtStreamNameLookup()
{
    while (!m_active.empty())
        cancel(m_active.begin()->first);
}

std::uint64_t QtStreamNameLookup::startLookup(const std::string& url, const std::string& userAgent, DoneCallback done)
{
    const std::uint64_t id = ++m_next;
    auto active = std::make_unique<Active>();
    active->done = std::move(done);
    Active& lookup = *active;
    m_active.emplace(id, std::move(active));

    const QUrl address(QString::fromStdString(url));
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty() || (scheme != "http" && scheme != "https")) {
        // Answered through the event loop like every other failure, never inside this call.
        QTimer::singleShot(0, this, [this, id, url] { end(id, {false, {}, "Not a web address: " + url}); });
        return id;
    }
    QNetworkRequest get(address);
    get.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    get.setMaximumRedirectsAllowed(5);
    get.setRawHeader("Icy-MetaData", "1");
    get.setRawHeader("User-Agent", QByteArray::fromStdString(userAgent));
    lookup.reply = m_manager.get(get);

    lookup.limit->setSingleShot(true);
    lookup.limit->setInterval(m_timeLimitMs);
    connect(lookup.limit.get(), &QTimer::timeout, this, [this, id] {
        end(id, {false, {}, timeLimitText(m_timeLimitMs)});
    });
    connect(lookup.reply, &QNetworkReply::metaDataChanged, this, [this, id] { headersIn(id); });
    connect(lookup.reply, &QNetworkReply::finished, this, [this, id] { headersIn(id); });
    lookup.limit->start();
    return id;
}

void QtStreamNameLookup::headersIn(std::uint64_t lookup)
{
    const auto found = m_active.find(lookup);
    if (found == m_active.end())
        return;
    QNetworkReply& reply = *found->second->reply;
    if (reply.isFinished() && reply.error() != QNetworkReply::NoError) {
        end(lookup, {false, {}, reply.errorString().toStdString()});
        return;
    }
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status < 400 && !reply.isFinished())
        return;  // a redirect: the headers of the address it leads to follow
    if (status < 200 || status >= 300) {
        end(lookup, {false, {}, "The stream answered with HTTP status " + std::to_string(status)});
        return;
    }
    StreamNameAnswer answer{true, {}, {}};
    for (const char* header : nameHeaders)
        if (const QByteArray value = reply.rawHeader(header); !value.trimmed().isEmpty()) {
            answer.name = value.toStdString();
            break;
        }
    end(lookup, std::move(answer));
}

std::unique_ptr<QtStreamNameLookup::Active> QtStreamNameLookup::take(std::uint64_t lookup)
{
    const auto found = m_active.find(lookup);
    if (found == m_active.end())
        return nullptr;
    std::unique_ptr<Active> active = std::move(found->second);
    m_active.erase(found);
    active->limit->stop();
    if (active->reply) {
        active->reply->disconnect(this);
        // The stream is never read: the connection goes with the request.
        active->reply->abort();
        // Deleted once the signal that may be running now has returned.
        active->reply->deleteLater();
    }
    return active;
}

void QtStreamNameLookup::cancel(std::uint64_t lookup)
{
    take(lookup);
}

void QtStreamNameLookup::end(std::uint64_t lookup, StreamNameAnswer answer)
{
    // Out of the table first: done may start or cancel other lookups.
    if (const std::unique_ptr<Active> active = take(lookup))
        active->done(std::move(answer));
}
