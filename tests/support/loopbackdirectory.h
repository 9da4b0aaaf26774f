/*
 * Serves HTTP from a table in memory. Each request reaches answer, which stores its head and
 * passes the target to respond. There a set fault replies before the path is looked at; otherwise
 * the path selects the station search, a choice list or the click count, and send writes the reply
 * and closes. The table and the fault settings are read at each request, so a test can change them
 * between requests.
 */
#pragma once
// A station directory on 127.0.0.1 for the tests, run by the test's own event loop: it answers
// the endpoints the client uses (station search with its filters and pages, tags, countries,
// languages, click counts) with JSON of the directory's shape, from a table of stations that
// holds what the real one does (names outside the catalogue's code page, overlong addresses,
// empty fields, bitrate 0, HLS, stations the last check found broken). A fault can be set for
// every answer: an HTML page, broken JSON, the wrong shape, 50 MB, a stall, a trickle (a byte
// every 20 ms, never the whole answer), a redirect loop, or a connection closed without an
// answer; and the choice lists alone can be made to fail.
#include "tests/support/loopbackhttp.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

class TLoopbackDirectory {
public:
    // The faults html, brokenjson and wrongshape arrive complete with status 200, so only the type
    // or body betrays them; huge, stall and trickle declare more bytes than they send and leave
    // the connection open.
    enum class TFault { none, html, brokenjson, wrongshape, huge, stall, trickle, redirectloop, noanswer };

    // The defaults describe a working stream, so an awkward entry sets only what differs. The
    // fields hls and lastCheckOk are flags that go out as the numbers 0 and 1.
    struct TStation {
        QString uuid, name, url, urlResolved, homepage, tags, country, countryCode, language, codec;
        int bitrate = 128;
        int hls = 0;
        int lastCheckOk = 1;
        int votes = 0;
        QString lastchange = "2024-01-05T12:34:56Z";
    };

    TLoopbackDirectory()
    {
        // 230 ordinary stations, most votes first by number, and the awkward ones of real data.
        for (int i = 0; i < 230; ++i) {
            TStation s;
            // Pads the number to twelve digits: station 7 ends in 000000000007.
            s.uuid = QString("00000000-0000-0000-0000-%1").arg(i, 12, 10, QChar('0'));
            s.name = QString("Station %1").arg(i, 3, 10, QChar('0'));
            s.url = QString("http://stream.test/%1.pls").arg(i);
            s.urlResolved = QString("http://stream.test/%1").arg(i);
            s.homepage = "http://stream.test/";
            s.tags = i % 2 ? "jazz,blues" : "rock";
            // Multiples of three from 0 to 228 are German, 77 in all, which leaves 153 French;
            // choices() repeats these counts.
            s.country = i % 3 ? "France" : "Germany";
            s.countryCode = i % 3 ? "FR" : "DE";
            s.language = "french,english";
            s.codec = "MP3";
            // Votes fall from 10000 to 9771, so the stations below, with 19997 and more, come
            // ahead of these in a search.
            s.votes = 10000 - i;
            stations.push_back(s);
        }
        TStation cyrillic;
        cyrillic.uuid = "aaaaaaaa-0000-0000-0000-000000000001";
        // Given as UTF-8 bytes, so the name does not depend on the encoding of the source.
        cyrillic.name = QString::fromUtf8("\xD0\xA0\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE \xD0\x9C\xD0\xB8\xD1\x80");
        cyrillic.urlResolved = "http://ru.test/live";
        cyrillic.country = "Russia";
        cyrillic.countryCode = "RU";
        cyrillic.votes = 20000;
        stations.push_back(cyrillic);
        TStation longaddress;
        longaddress.uuid = "aaaaaaaa-0000-0000-0000-000000000002";
        longaddress.name = "Long Address";
        // The prefix of 17 characters and 300 letters make an address of 317.
        longaddress.urlResolved = "http://long.test/" + QString(300, 'x');
        longaddress.votes = 19999;
        stations.push_back(longaddress);
        // Has url but no urlResolved, and its name stays empty, so a search for any name passes it
        // over.
        TStation empty;
        empty.uuid = "aaaaaaaa-0000-0000-0000-000000000003";
        empty.url = "http://empty.test/s";
        empty.bitrate = 0;
        empty.votes = 19998;
        empty.lastchange = "";
        stations.push_back(empty);
        // Drops out of a search with hidebroken=true, because lastCheckOk is 0.
        TStation hls;
        hls.uuid = "aaaaaaaa-0000-0000-0000-000000000004";
        hls.name = "HLS Broken";
        hls.urlResolved = "https://hls.test/master.m3u8";
        hls.hls = 1;
        hls.lastCheckOk = 0;
        hls.bitrate = 0;
        hls.votes = 19997;
        stations.push_back(hls);
    }

    bool listening() const { return Fhttp.listening(); }
    std::string base() const { return Fhttp.base(); }
    void close() { Fhttp.close(); }

    std::vector<TStation> stations;
    TFault fault = TFault::none;
    // The tag, country and language lists answer with a server error.
    bool failchoices = false;
    // Every request's head as received, in order; and the click counts by station id.
    std::vector<std::string> requests;
    // An entry appears with a station's first click, so an id without clicks is absent.
    std::map<std::string, int> clicks;

private:
    void answer(const TLoopbackRequest& request, QTcpSocket& socket)
    {
        // Stored before a fault is applied, so requests that get no proper answer are recorded
        // too.
        requests.push_back(request.head);
        respond(socket, QUrl(QString::fromLatin1(request.target.c_str())));
    }

    void respond(QTcpSocket& socket, const QUrl& target)
    {
        switch (fault) {
        case TFault::none: break;
        case TFault::html: return send(socket, 200, "text/html", "<html><body>Bad gateway</body></html>");
        case TFault::brokenjson: return send(socket, 200, "application/json", "[{\"name\":\"Cut off");
        case TFault::wrongshape: return send(socket, 200, "application/json", "{\"error\":\"rate limited\"}");
        case TFault::huge: {
            // Declares 50 MB and sends the start of it.
            const QByteArray start =
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 52428800\r\n\r\n[";
            // Sends the bracket and 1 MiB of the 50 MiB declared. Spaces are valid between JSON
            // tokens, so only the size gives a reason to refuse the answer.
            socket.write(start + QByteArray(1024 * 1024, ' '));
            return;
        }
        case TFault::stall: {
            // One byte of the 1000 declared, then silence on an open connection, which a client
            // has to end by its own time limit.
            socket.write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n[");
            return;
        }
        case TFault::trickle: {
            // At a byte every 20 ms the declared million would take over five hours, yet data
            // keeps coming, so a limit on idle time alone does not end it.
            socket.write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000000\r\n\r\n[");
            // The timer goes with the connection.
            auto* drip = new QTimer(&socket);
            // The socket is also the context object, so the lambda is not called once the socket
            // it refers to is destroyed.
            QObject::connect(drip, &QTimer::timeout, &socket, [&socket] { socket.write(" "); });
            drip->start(20);
            return;
        }
        case TFault::redirectloop: {
            // Points back to the request's own target, query included, so each hop a client
            // follows lands here again.
            const QByteArray path = target.toEncoded();
            socket.write("HTTP/1.1 302 Found\r\nContent-Length: 0\r\nLocation: " + path + "\r\n\r\n");
            return;
        }
        case TFault::noanswer: socket.disconnectFromHost(); return;
        }
        const QString path = target.path();
        const QUrlQuery query(target);
        if (path == "/json/stations/search")
            return send(socket, 200, "application/json", search(query));
        if (path == "/json/tags" || path == "/json/countries" || path == "/json/languages") {
            // Affects these three lists alone; search and click counts go on working.
            if (failchoices)
                return send(socket, 500, "text/plain", "server error");
            return send(socket, 200, "application/json", choices(path));
        }
        if (path.startsWith("/json/url/")) {
            // The prefix is 10 characters long, and the rest is the station id. It is not looked
            // up in the table, so an unknown id is counted and answered alike.
            const std::string uuid = path.mid(10).toStdString();
            ++clicks[uuid];
            return send(socket, 200, "application/json", "{\"ok\":true,\"message\":\"retrieved station url\"}");
        }
        send(socket, 404, "text/plain", "no such page");
    }

    // Filters, sorts and then cuts out the page, so offset and limit count matching stations. An
    // absent or empty name, tag or country code filters nothing.
    QByteArray search(const QUrlQuery& query) const
    {
        std::vector<const TStation*> found;
        const QString name = query.queryItemValue("name", QUrl::FullyDecoded);
        const QString tag = query.queryItemValue("tag", QUrl::FullyDecoded);
        const QString countryCode = query.queryItemValue("countrycode", QUrl::FullyDecoded);
        // Only the exact word "true" hides broken stations.
        const bool hideBroken = query.queryItemValue("hidebroken") == "true";
        for (const TStation& s : stations) {
            if (!name.isEmpty() && !s.name.contains(name, Qt::CaseInsensitive))
                continue;
            // Compares whole tags, case included: "jazz" matches "jazz,blues", but "ja" does not.
            if (!tag.isEmpty() && !s.tags.split(',').contains(tag))
                continue;
            if (!countryCode.isEmpty() && s.countryCode != countryCode)
                continue;
            if (hideBroken && !s.lastCheckOk)
                continue;
            // Pointers into the table, valid because nothing changes it during the search.
            found.push_back(&s);
        }
        // The query has no say in the order. The sort is stable, so stations with equal votes keep
        // their table order and successive pages neither repeat nor skip one.
        std::ranges::stable_sort(found, [](const TStation* a, const TStation* b) { return a->votes > b->votes; });
        // A missing or unreadable offset converts to 0, and a negative one is raised to 0.
        const int offset = std::max(0, query.queryItemValue("offset").toInt());
        // The real server's default: everything.
        const int limit = query.hasQueryItem("limit") ? query.queryItemValue("limit").toInt() : 100000;
        QJsonArray list;
        // With all 234 stations found, offset 200 and limit 100 give the 34 at 200 to 233; an
        // offset past the end gives an empty array.
        for (int i = offset; i < static_cast<int>(found.size()) && i < offset + limit; ++i) {
            const TStation& s = *found[static_cast<std::size_t>(i)];
            list.append(QJsonObject{{"changeuuid", s.uuid},
                                    {"stationuuid", s.uuid},
                                    {"name", s.name},
                                    {"url", s.url},
                                    {"url_resolved", s.urlResolved},
                                    {"homepage", s.homepage},
                                    {"favicon", ""},
                                    {"tags", s.tags},
                                    {"country", s.country},
                                    {"countrycode", s.countryCode},
                                    {"language", s.language},
                                    {"votes", s.votes},
                                    {"codec", s.codec},
                                    {"bitrate", s.bitrate},
                                    {"hls", s.hls},
                                    {"lastcheckok", s.lastCheckOk},
                                    {"clickcount", 0},
                                    {"lastchangetime_iso8601", s.lastchange}});
        }
        return QJsonDocument(list).toJson(QJsonDocument::Compact);
    }

    // The lists are fixed and not worked out from the table. Their counts fit the 230 numbered
    // stations, so a change to the constructor's loop has to be repeated here.
    QByteArray choices(const QString& path) const
    {
        QJsonArray list;
        if (path == "/json/countries") {
            list.append(QJsonObject{{"name", "France"}, {"iso_3166_1", "FR"}, {"stationcount", 153}});
            list.append(QJsonObject{{"name", "Germany"}, {"iso_3166_1", "DE"}, {"stationcount", 77}});
        } else if (path == "/json/tags") {
            list.append(QJsonObject{{"name", "jazz"}, {"stationcount", 115}});
            list.append(QJsonObject{{"name", "rock"}, {"stationcount", 115}});
        } else {
            // The caller lets just three paths through, so this branch is the languages.
            list.append(QJsonObject{{"name", "french"}, {"iso_639", "fr"}, {"stationcount", 230}});
        }
        return QJsonDocument(list).toJson(QJsonDocument::Compact);
    }

    // The length is counted in bytes of the encoded body. The disconnect lets Qt write out pending
    // data before it closes.
    static void send(QTcpSocket& socket, int status, const char* type, const QByteArray& body)
    {
        const QByteArray reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Internal Server Error";
        socket.write("HTTP/1.1 " + QByteArray::number(status) + " " + reason + "\r\nContent-Type: " + type +
                     "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket.disconnectFromHost();
    }

    // Declared last, so it is built after the members the callback uses and destroyed before them.
    // The callback holds this, so the object has to stay at one address.
    TLoopbackHttp Fhttp{[this](const TLoopbackRequest& request, QTcpSocket& socket) { answer(request, socket); }};
};
