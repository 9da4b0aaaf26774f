/*
 * Finds out a stream's name from the headers of its answer, without reading the stream itself.
 * startLookup() sends a GET through the network manager, and headersIn() judges the headers as
 * soon as they are in. If an http address gives an error and no HTTP status, askPlainly() asks a
 * second time over a bare socket and parses the head itself. One timer limits the whole lookup,
 * both askings together. Every outcome but a cancel goes through end(), which removes the record
 * with take() before it calls back, so signals that come later find nothing.
 */
#include "platform/http/qtstreamnamelookup.h"

#include "player/catalogue/streamname.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace {
// A longer head is no stream's.
constexpr qsizetype maxHeadBytes = 16 * 1024;

// The timer may end its lookup from its own timeout: it goes when that call is over.
struct LaterDeleter {
    void operator()(QObject* object) const { object->deleteLater(); }
};

// Rounds up and picks the word to match: 1000 ms gives "1 second", 1500 ms gives (1500 + 999) /
// 1000 = 2, so "2 seconds".
std::string timeLimitText(int timeLimitMs)
{
    const int seconds = (timeLimitMs + 999) / 1000;
    return "The stream sent no answer within " + std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}
}

// One lookup in progress. It has a reply during the first asking and a socket during the second; a
// refused address has neither, just its queued failure.
struct QtStreamNameLookup::Active {
    QNetworkReply* reply = nullptr;  // aborted and deleted later by take()
    std::unique_ptr<QTimer, LaterDeleter> limit{new QTimer};
    DoneCallback done;
    std::string userAgent;
    // The plain connection of a second asking, and the head read so far.
    std::unique_ptr<QTcpSocket, LaterDeleter> plain;
    QByteArray head;
};

QtStreamNameLookup::QtStreamNameLookup(int timeLimitMs) : m_timeLimitMs(timeLimitMs)
{
    m_manager.setProxy(QNetworkProxy::NoProxy);
}

QtStreamNameLookup::~QtStreamNameLookup()
{
    // Each cancel() takes one record out, which ends the loop; the callbacks are not called.
    while (!m_active.empty())
        cancel(m_active.begin()->first);
}

std::uint64_t QtStreamNameLookup::startLookup(const std::string& url, const std::string& userAgent, DoneCallback done)
{
    const std::uint64_t id = ++m_next;
    auto active = std::make_unique<Active>();
    active->done = std::move(done);
    active->userAgent = userAgent;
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
    // Asks a streaming server to treat the caller as a player that understands stream metadata.
    get.setRawHeader("Icy-MetaData", "1");
    get.setRawHeader("User-Agent", QByteArray::fromStdString(userAgent));
    lookup.reply = m_manager.get(get);

    lookup.limit->setSingleShot(true);
    lookup.limit->setInterval(m_timeLimitMs);
    connect(lookup.limit.get(), &QTimer::timeout, this, [this, id] {
        end(id, {false, {}, timeLimitText(m_timeLimitMs)});
    });
    // Both signals lead to the same check: headers normally settle the lookup while the stream
    // still runs, and finished covers a reply that fails before any arrive. The second signal
    // finds no record once the first has settled it.
    connect(lookup.reply, &QNetworkReply::metaDataChanged, this, [this, id] { headersIn(id); });
    connect(lookup.reply, &QNetworkReply::finished, this, [this, id] { headersIn(id); });
    lookup.limit->start();
    return id;
}

// Called up to several times for one lookup: on a redirect it returns without an answer and waits
// for the next headers.
void QtStreamNameLookup::headersIn(std::uint64_t lookup)
{
    const auto found = m_active.find(lookup);
    if (found == m_active.end())
        return;
    QNetworkReply& reply = *found->second->reply;
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply.isFinished() && reply.error() != QNetworkReply::NoError) {
        // No status at all from an http address: perhaps SHOUTcast's own status line.
        if (status == 0 && reply.url().scheme().toLower() == "http" &&
            reply.error() != QNetworkReply::ConnectionRefusedError &&
            reply.error() != QNetworkReply::HostNotFoundError) {
            // After redirects this is the address that was reached last, so the second asking goes
            // there directly. A refused connection or an unknown host is left out above, since a
            // bare socket would meet the same obstacle.
            const QUrl address = reply.url();
            askPlainly(lookup, address, found->second->userAgent);
            return;
        }
        end(lookup, {false, {}, reply.errorString().toStdString()});
        return;
    }
    if (status >= 300 && status < 400 && !reply.isFinished())
        return;  // a redirect: the headers of the address it leads to follow
    // A 3xx reply that has already finished also lands here, as no further headers will follow it.
    if (status < 200 || status >= 300) {
        end(lookup, {false, {}, "The stream answered with HTTP status " + std::to_string(status)});
        return;
    }
    // A stream that answers well but gives no name is still a success, with an empty name. The
    // headers are tried in the order of the list and the first one that is not blank wins.
    StreamNameAnswer answer{true, {}, {}};
    for (const char* header : streamNameHeaders)
        if (const QByteArray value = reply.rawHeader(header); !value.trimmed().isEmpty()) {
            answer.name = value.toStdString();
            break;
        }
    end(lookup, std::move(answer));
}

// Repeats the request by hand for a server whose answer the network manager could not read. The
// lookup must still be in the table. The time limit is not restarted: if the first asking took
// 2000 ms of 5000, 3000 are left for this one.
void QtStreamNameLookup::askPlainly(std::uint64_t lookup, const QUrl& address, const std::string& userAgent)
{
    Active& active = *m_active.at(lookup);
    active.reply->disconnect(this);
    active.reply->deleteLater();
    // Cleared so that take() deals with the socket alone from now on.
    active.reply = nullptr;
    active.plain.reset(new QTcpSocket);
    QTcpSocket& socket = *active.plain;
    // The target and host as QUrl encodes them: no blank or line break of the address reaches the
    // request.
    QByteArray target = address.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    // A path of /live with the query id=7 gives the target /live?id=7.
    if (address.hasQuery())
        target += "?" + address.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = address.host(QUrl::FullyEncoded).toLatin1();
    // port() is -1 when the address names none; a port of 8000 adds ":8000".
    if (address.port() > 0)
        host += ":" + QByteArray::number(address.port());
    QByteArray agent = QByteArray::fromStdString(userAgent);
    // Keeps the agent on its one header line; a line break in it would start another header.
    agent.replace('\r', ' ').replace('\n', ' ');
    const QByteArray request = "GET " + target + " HTTP/1.0\r\nHost: " + host + "\r\nUser-Agent: " + agent +
        "\r\nIcy-MetaData: 1\r\nAccept: */*\r\n\r\n";
    // The request is captured by value, as the connection is made after this function has
    // returned.
    connect(&socket, &QTcpSocket::connected, this, [&socket, request] { socket.write(request); });
    connect(&socket, &QTcpSocket::readyRead, this, [this, lookup, &active] {
        // Reads at most one byte beyond the limit, just enough to notice it: with 16384 bytes
        // held, one more makes 16385 and the lookup fails below. The head may arrive in pieces, so
        // it is gathered until its blank line is found.
        active.head += active.plain->read(maxHeadBytes - active.head.size() + 1);
        auto end = active.head.indexOf("\r\n\r\n");
        // Some servers end their lines with a bare line feed.
        if (end < 0)
            end = active.head.indexOf("\n\n");
        if (end < 0) {
            if (active.head.size() > maxHeadBytes)
                this->end(lookup, {false, {}, "The stream's answer is no stream"});
            return;
        }
        // The head is passed without the blank line that ends it; whatever follows in the buffer
        // is left unused.
        const auto head = readStreamHead(std::string_view(active.head.constData(), static_cast<std::size_t>(end)));
        if (!head)
            this->end(lookup, {false, {}, "The stream's answer is no stream"});
        else if (head->status < 200 || head->status >= 300)
            this->end(lookup, {false, {}, "The stream answered with status " + std::to_string(head->status)});
        else
            this->end(lookup, {true, head->name, {}});
    });
    // Also covers a server that closes the connection before its head is complete.
    connect(&socket, &QTcpSocket::errorOccurred, this, [this, lookup, &socket] {
        end(lookup, {false, {}, socket.errorString().toStdString()});
    });
    socket.connectToHost(address.host(), static_cast<quint16>(address.port(80)));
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
    if (active->plain) {
        // Disconnected before abort(), so that no socket signal reaches a handler whose record is
        // about to go. The socket itself is deleted later, as its own readyRead may be running
        // now.
        active->plain->disconnect(this);
        active->plain->abort();
    }
    return active;
}

void QtStreamNameLookup::cancel(std::uint64_t lookup)
{
    // The returned record is dropped at once, and done with it, uncalled.
    take(lookup);
}

void QtStreamNameLookup::end(std::uint64_t lookup, StreamNameAnswer answer)
{
    // Out of the table first: done may start or cancel other lookups.
    if (const std::unique_ptr<Active> active = take(lookup))
        active->done(std::move(answer));
}
