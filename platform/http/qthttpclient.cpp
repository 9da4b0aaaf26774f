/*
 * Downloads one address per call and returns when it is over, while a local event loop keeps
 * signals and timers running. Since that loop handles events, another get() or a disconnect() can
 * run before the first call returns; Factive lists the replies in progress for this. The handlers
 * add to the body or call the local fail(), which keeps the first reason and aborts the reply, and
 * the finished signal ends the loop. The result is built after the loop, from the noted failure
 * first, then from the reply's error.
 */
#include "platform/http/qthttpclient.h"

#include <QEventLoop>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace {
struct TLaterDeleter {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

QNetworkRequest makerequest(const QUrl& url, int maxredirects)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(maxredirects);
    request.setRawHeader("Accept", "text/html, */*");
    request.setRawHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
    return request;
}

std::string toolargetext(std::int64_t maxbytes)
{
    // Whole MiB, rounded down: the default 16777216 bytes give 16.
    return "The download is larger than " + std::to_string(maxbytes / (1024 * 1024)) + " MiB and was stopped";
}

std::string stalledtext(int timeoutms)
{
    return "The server sent nothing for " + std::to_string((timeoutms + 999) / 1000) +
        " seconds; the download was stopped";
}
}

TQtHttpClient::TQtHttpClient(THttpLimits limits) : Flimits(limits) {}

TQtHttpClient::~TQtHttpClient()
{
    disconnect();
}

THttpResult TQtHttpClient::get(const std::string& url)
{
    const QUrl address(QString::fromStdString(url));
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != "http" && scheme != "https"))
        return {false, {}, "Not a web address: " + url};

    std::unique_ptr<QNetworkReply, TLaterDeleter> reply(manager().get(makerequest(address, Flimits.maxredirects)));
    Factive.push_back(reply.get());

    QByteArray body;
    std::string failure;
    // The loop is the context of the handlers below and is destroyed before body, failure and
    // reply, so no handler can write to a body or failure that is gone.
    QEventLoop loop;
    QTimer stall;
    stall.setSingleShot(true);
    stall.setInterval(Flimits.stalltimeoutms);

    auto fail = [&](std::string text) {
        if (failure.empty())
            failure = std::move(text);
        reply->abort();
    };
    QObject::connect(reply.get(), &QNetworkReply::requestSent, &loop, [this] {
        if (onconnected)
            onconnected();
    });
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > Flimits.maxbytes)
            fail(toolargetext(Flimits.maxbytes));
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        const QByteArray chunk = reply->readAll();
        // A body of exactly maxbytes passes; one byte more stops the download.
        if (body.size() + chunk.size() > Flimits.maxbytes) {
            fail(toolargetext(Flimits.maxbytes));
            return;
        }
        body += chunk;
        // Body data alone restarts the timer, so the first interval covers connecting, redirects
        // and headers together.
        stall.start();
        if (onwork && !chunk.isEmpty())
            onwork(chunk.size());
    });
    QObject::connect(&stall, &QTimer::timeout, &loop, [&] { fail(stalledtext(Flimits.stalltimeoutms)); });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);

    stall.start();
    // A reply that has already finished would send no further signal to end the loop.
    if (!reply->isFinished())
        loop.exec();
    stall.stop();
    // The loop also ends when the application quits; the request must not outlive the call.
    if (!reply->isFinished())
        fail("The download was interrupted");

    // Out of the list before the reply is let go, so that disconnect() cannot reach a deleted one.
    std::erase(Factive, reply.get());
    // Another get() may still be waiting further up the stack; the last one to end clears the
    // cache.
    if (Factive.empty())
        manager().clearConnectionCache();

    if (!failure.empty())
        return {false, {}, failure};
    if (reply->error() != QNetworkReply::NoError)
        return {false, {}, reply->errorString().toStdString()};
    return {true, body.toStdString(), {}};
}

QNetworkAccessManager& TQtHttpClient::manager()
{
    if (!Fmanager) {
        Fmanager = std::make_unique<QNetworkAccessManager>();
        Fmanager->setProxy(QNetworkProxy::NoProxy);
        Fmanager->setCookieJar(new QNetworkCookieJar(Fmanager.get()));  // the manager owns its jar
    }
    return *Fmanager;
}

void TQtHttpClient::disconnect()
{
    // abort() ends each GET's loop; copy first, as each GET removes itself.
    const std::vector<QNetworkReply*> active = Factive;
    for (QNetworkReply* reply : active)
        reply->abort();
    // Asks for Fmanager itself, as manager() would create one just to clear it.
    if (Factive.empty() && Fmanager)
        Fmanager->clearConnectionCache();
}
