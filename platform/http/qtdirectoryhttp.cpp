/*
 * Runs GETs side by side on one network manager and hands each outcome to its callback as a body
 * or a failure text. startGet() files a record under a new id, and the signals of the reply and
 * the stall timer find it again by that id. A limit that is hit goes to fail(), which notes the
 * text and aborts the reply so that end() follows. end() and cancel() both pull the record out
 * through take(), so whichever comes first wins and a late signal finds nothing.
 */
#include "platform/http/qtdirectoryhttp.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {
// The timer may end its request from its own timeout: it goes when that call is over.
struct TLaterDeleter {
    void operator()(QObject* object) const { object->deleteLater(); }
};
}

// One GET in progress. The table holds it by pointer, so its address stays the same while other
// requests come and go; the signal handlers that refer to it rely on this.
struct TQtDirectoryHttp::TActive {
    QNetworkReply* reply = nullptr;  // deleted later by end() or cancel()
    QByteArray body;
    std::unique_ptr<QTimer, TLaterDeleter> stall{new QTimer};
    DoneCallback done;
    std::string failure;
};

TQtDirectoryHttp::TQtDirectoryHttp() : TQtDirectoryHttp(TLimits{}) {}

TQtDirectoryHttp::TQtDirectoryHttp(TLimits limits) : Flimits(limits)
{
    Fmanager.setProxy(QNetworkProxy::NoProxy);
}

TQtDirectoryHttp::~TQtDirectoryHttp()
{
    // cancel() takes the first record out, so the loop ends; no callback is called for these
    // requests.
    while (!Factive.empty())
        cancel(Factive.begin()->first);
}

std::uint64_t TQtDirectoryHttp::startGet(const std::string& url, const std::string& userAgent, DoneCallback done)
{
    const std::uint64_t id = ++Fnext;
    auto active = std::make_unique<TActive>();
    active->done = std::move(done);
    TActive& request = *active;
    Factive.emplace(id, std::move(active));

    const QUrl address(QString::fromStdString(url));
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != "http" && scheme != "https")) {
        // Answered through the event loop like every other failure, never inside this call.
        QTimer::singleShot(0, this, [this, id, url] { fail(id, "Not a web address: " + url); });
        return id;
    }
    QNetworkRequest get(address);
    // A redirect from https down to plain http is refused; one from http to https is followed.
    get.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    get.setMaximumRedirectsAllowed(Flimits.maxredirects);
    get.setRawHeader("Accept", "application/json");
    get.setRawHeader("User-Agent", QByteArray::fromStdString(userAgent));
    request.reply = Fmanager.get(get);

    request.stall->setSingleShot(true);
    request.stall->setInterval(Flimits.stalltimeoutms);
    // The text rounds up to whole seconds: 15000 ms gives (15000 + 999) / 1000 = 15, and 1500 ms
    // gives 2.
    connect(request.stall.get(), &QTimer::timeout, this, [this, id] {
        fail(id, "The server sent nothing for " + std::to_string((Flimits.stalltimeoutms + 999) / 1000) + " seconds");
    });
    connect(request.reply, &QNetworkReply::metaDataChanged, this, [this, id, &request] {
        const QVariant length = request.reply->header(QNetworkRequest::ContentLengthHeader);
        // An answer without a declared length passes here and is caught by the count in readyRead.
        if (length.isValid() && length.toLongLong() > Flimits.maxbytes)
            fail(id, "The answer is too large");
    });
    connect(request.reply, &QNetworkReply::readyRead, this, [this, id, &request] {
        const QByteArray chunk = request.reply->readAll();
        if (request.body.size() + chunk.size() > Flimits.maxbytes) {
            // Aborting finishes the reply, which can free the record, so request must not be
            // touched after this.
            fail(id, "The answer is too large");
            return;
        }
        request.body += chunk;
        request.stall->start();
    });
    connect(request.reply, &QNetworkReply::finished, this, [this, id] { end(id); });
    request.stall->start();
    return id;
}

std::unique_ptr<TQtDirectoryHttp::TActive> TQtDirectoryHttp::take(std::uint64_t request)
{
    const auto found = Factive.find(request);
    if (found == Factive.end())
        return nullptr;
    std::unique_ptr<TActive> active = std::move(found->second);
    Factive.erase(found);
    active->stall->stop();
    if (active->reply) {
        // No handler runs for this reply from here on, so the record they refer to can be freed.
        active->reply->disconnect(this);
        // Deleted once the signal that may be running now has returned.
        active->reply->deleteLater();
    }
    return active;
}

void TQtDirectoryHttp::cancel(std::uint64_t request)
{
    if (const auto active = take(request); active && active->reply)
        active->reply->abort();
}

void TQtDirectoryHttp::fail(std::uint64_t request, std::string text)
{
    const auto found = Factive.find(request);
    if (found == Factive.end())
        return;
    found->second->failure = std::move(text);
    if (found->second->reply && !found->second->reply->isFinished())
        found->second->reply->abort();  // finishes the reply: end() follows
    else
        end(request);
}

void TQtDirectoryHttp::end(std::uint64_t request)
{
    // Out of the table first: done may start or cancel other requests.
    const std::unique_ptr<TActive> active = take(request);
    if (!active)
        return;
    THttpResult result;
    // The noted failure is looked at first: a refused address has no reply to ask, and an aborted
    // reply would report just its cancelling.
    if (!active->failure.empty()) {
        result = {false, {}, active->failure};
    } else if (active->reply->error() != QNetworkReply::NoError) {
        result = {false, {}, active->reply->errorString().toStdString()};
    } else {
        active->body += active->reply->readAll();
        result = {true, active->body.toStdString(), {}};
    }
    active->done(std::move(result));
}
