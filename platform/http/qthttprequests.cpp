/*
 * Runs GETs concurrently, reporting progress on the way and the outcome through one final
 * callback. startGet() files a record under a new id and wires the reply and the stall timer to
 * it; the body grows in that record as chunks arrive. A broken limit goes through fail(), which
 * notes the reason and aborts, and the finished signal brings success and failure alike to end().
 * take() is the one way out of the table, used by end() and cancel(), and it also starts the check
 * that closes idle connections. The callbacks may call back into this class, so the handlers leave
 * the record alone after calling them.
 */
#include "platform/http/qthttprequests.h"

#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {
// The timer may end its request from its own timeout: it goes when that call is over.
struct LaterDeleter {
    void operator()(QObject* object) const { object->deleteLater(); }
};

std::string tooLargeText(std::int64_t maxBytes)
{
    return "The download is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MiB and was stopped";
}

std::string stalledText(int timeoutMs)
{
    return "The server sent nothing for " + std::to_string((timeoutMs + 999) / 1000) +
        " seconds; the download was stopped";
}
}

// The record of one GET. The handlers hold a reference to it, which stays good because the table
// stores a pointer and take() disconnects the reply before the record is freed.
struct QtHttpRequests::Active {
    QNetworkReply* reply = nullptr;  // deleted later by take()
    QByteArray body;
    std::unique_ptr<QTimer, LaterDeleter> stall{new QTimer};
    DoneCallback done;
    HttpProgress progress;
    std::string failure;
};

QtHttpRequests::QtHttpRequests() : QtHttpRequests(HttpLimits{}) {}

QtHttpRequests::QtHttpRequests(HttpLimits limits) : m_limits(limits)
{
    m_manager.setProxy(QNetworkProxy::NoProxy);
    m_manager.setCookieJar(new QNetworkCookieJar(&m_manager));  // the manager owns its jar
}

QtHttpRequests::~QtHttpRequests()
{
    // cancel() removes the record it is given, so the table empties; the done callbacks are not
    // called.
    while (!m_active.empty())
        cancel(m_active.begin()->first);
}

std::uint64_t QtHttpRequests::startGet(const std::string& url, const std::string& userAgent, DoneCallback done,
                                       HttpProgress progress)
{
    // Ids count up from 1, so a late call with an old id finds no record rather than a newer
    // request.
    const std::uint64_t id = ++m_next;
    auto active = std::make_unique<Active>();
    active->done = std::move(done);
    active->progress = std::move(progress);
    Active& request = *active;
    // Filed before the address is checked, so that a refused address can also be cancelled before
    // its failure is told.
    m_active.emplace(id, std::move(active));

    const QUrl address(QString::fromStdString(url));
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != "http" && scheme != "https")) {
        // Answered through the event loop like every other failure, never inside this call.
        QTimer::singleShot(0, this, [this, id, url] { fail(id, "Not a web address: " + url); });
        return id;
    }
    QNetworkRequest get(address);
    // Follows http to https, but not https down to plain http.
    get.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    get.setMaximumRedirectsAllowed(m_limits.maxRedirects);
    get.setRawHeader("Accept", "text/html, application/json, */*");
    get.setRawHeader("User-Agent", QByteArray::fromStdString(userAgent));
    request.reply = m_manager.get(get);

    request.stall->setSingleShot(true);
    request.stall->setInterval(m_limits.stallTimeoutMs);
    connect(request.stall.get(), &QTimer::timeout, this,
            [this, id] { fail(id, stalledText(m_limits.stallTimeoutMs)); });
    connect(request.reply, &QNetworkReply::requestSent, this, [&request] {
        // A copy: the callback may cancel the request, which ends its record.
        if (const auto connected = request.progress.connected)
            connected();
    });
    connect(request.reply, &QNetworkReply::metaDataChanged, this, [this, id, &request] {
        const QVariant length = request.reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > m_limits.maxBytes)
            fail(id, tooLargeText(m_limits.maxBytes));
    });
    connect(request.reply, &QNetworkReply::readyRead, this, [this, id, &request] {
        const QByteArray chunk = request.reply->readAll();
        // The limit itself is allowed: with 16777216 bytes set, a body of that size passes and one
        // byte more fails.
        if (request.body.size() + chunk.size() > m_limits.maxBytes) {
            fail(id, tooLargeText(m_limits.maxBytes));
            return;
        }
        request.body += chunk;
        // Restarted by body data alone: from the start to the first chunk a single interval has to
        // do.
        request.stall->start();
        // The last use of the record: the callback may cancel the request.
        if (const auto arrived = request.progress.bytesArrived; arrived && !chunk.isEmpty())
            arrived(chunk.size());
    });
    connect(request.reply, &QNetworkReply::finished, this, [this, id] { end(id); });
    request.stall->start();
    return id;
}

std::unique_ptr<QtHttpRequests::Active> QtHttpRequests::take(std::uint64_t request)
{
    const auto found = m_active.find(request);
    if (found == m_active.end())
        return nullptr;
    std::unique_ptr<Active> active = std::move(found->second);
    m_active.erase(found);
    active->stall->stop();
    if (active->reply) {
        active->reply->disconnect(this);
        // Deleted once the signal that may be running now has returned.
        active->reply->deleteLater();
    }
    // After the erase, so that the table tells whether this was the last GET.
    closeWhenIdle();
    return active;
}

void QtHttpRequests::closeWhenIdle()
{
    if (!m_active.empty())
        return;
    // From the event loop: the reply whose signal runs now still uses its connection.
    QTimer::singleShot(0, this, [this] {
        // Looked at again, as a done callback may have started a new GET since this was queued.
        if (m_active.empty())
            m_manager.clearConnectionCache();
    });
}

void QtHttpRequests::cancel(std::uint64_t request)
{
    // take() has already cut the handlers off, so abort() ends the transfer without reaching
    // end(), and done is not called.
    if (const auto active = take(request); active && active->reply)
        active->reply->abort();
}

void QtHttpRequests::fail(std::uint64_t request, std::string text)
{
    const auto found = m_active.find(request);
    if (found == m_active.end())
        return;
    found->second->failure = std::move(text);
    // A refused address has no reply, and a finished reply would not signal again; both go
    // straight to end().
    if (found->second->reply && !found->second->reply->isFinished())
        found->second->reply->abort();  // finishes the reply: end() follows
    else
        end(request);
}

void QtHttpRequests::end(std::uint64_t request)
{
    // Out of the table first: done may start or cancel other requests.
    const std::unique_ptr<Active> active = take(request);
    if (!active)
        return;
    HttpResult result;
    // Before any look at the reply, which is null for a refused address and reports just the
    // cancelling after an abort.
    if (!active->failure.empty()) {
        result = {false, {}, active->failure};
    } else if (active->reply->error() != QNetworkReply::NoError) {
        result = {false, {}, active->reply->errorString().toStdString()};
    } else if (const QByteArray tail = active->reply->readAll();
               active->body.size() + tail.size() > m_limits.maxBytes) {
        // Bytes left over from the last readyRead count as well: with 16777216 allowed and
        // 16777000 in the body, a tail of 217 is too much.
        result = {false, {}, tooLargeText(m_limits.maxBytes)};
    } else {
        active->body += tail;
        if (active->progress.bytesArrived && !tail.isEmpty())
            active->progress.bytesArrived(tail.size());
        result = {true, active->body.toStdString(), {}};
    }
    // The record is held by this function until done returns, so the callback is not destroyed
    // while it runs.
    active->done(std::move(result));
}
