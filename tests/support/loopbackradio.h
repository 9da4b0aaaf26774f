#pragma once
// A radio station on 127.0.0.1 for the engine tests, run on a thread of its own so it keeps
// sending while the test waits. It serves the files of a folder and pages set by the test:
//   /<name>                the file, whole or a byte range, as a web server sends it;
//   /paced/<name>?...      the file sent endlessly at a paced rate like a live station:
//       rate=B             bytes a second (16000, a 128 kbit/s station, by default);
//       drop=N             the server closes the connection after N bytes;
//       reset=N            the connection is reset after N bytes;
//       stall=N            after N bytes nothing more is sent, the connection stays open;
//       burst=N, pause=MS  N bytes at once, then nothing for MS milliseconds, then paced;
//       times=K            drop, reset and stall hit only the first K connections to the path;
//       titles=H,H,...     an ICY station (see below) sending these titles (raw bytes in hex);
//       every=S            each title for S seconds, in turn (2 by default);
//       title=N            starting with title N;
//       junk=1             first a block of binary bytes, then one of the largest length with an
//                          unterminated title;
//   /stalled/<name>        four seconds of the file at once, six seconds of nothing, then paced;
//   /status/<code>         an answer with that status;
//   /hang                  the request is read and never answered.
// An ICY station answers with "icy-name: Loopback Radio" and "icy-genre: Test", and to a client
// that asks with "Icy-MetaData: 1" sends a metadata block after every 4000 bytes of sound: a
// title once when it begins, empty blocks after it. Each block is written in two parts with a
// pause between, so a reader gets it split across reads. A title set while streams run
// (settitle) replaces the list in every ICY stream, also in those started later; the station
// notes when it wrote the block that began each title (senttime, on the steady clock), where a
// title change starts.
// It counts the connections to each path, and can be taken down (every connection closed at
// once, before an answer) and brought back.
#include "tests/support/loopbackhttp.h"

#include <QFile>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TLoopbackRadio {
public:
    static constexpr int liverate = 16000;
    // Bytes of sound between two metadata blocks of an ICY station.
    static constexpr int metaint = 4000;

    explicit TLoopbackRadio(QString folder)
        : Ffolder(std::move(folder)),
          Fhttp([this](const TLoopbackRequest& request, QTcpSocket& socket) { answer(request, socket); })
    {}

    bool listening() const { return Fhttp.listening(); }
    std::string url(const std::string& path) const { return Fhttp.base() + "/" + path; }

    // The file as an ICY station whose titles (raw bytes) take turns, each for the given seconds.
    std::string icyurl(const std::string& file, const std::vector<std::string>& titles, double every,
                       bool junk = false) const
    {
        std::string list;
        for (const std::string& title : titles)
            list += (list.empty() ? "" : ",") + QByteArray::fromStdString(title).toHex().toStdString();
        return url("paced/" + file + "?titles=" + list + "&every=" + std::to_string(every) + (junk ? "&junk=1" : ""));
    }
    // From now on every ICY stream sends this title (until the next one).
    void settitle(const std::string& title)
    {
        const std::scoped_lock lock(Fmutex);
        Foverride = TTitles{{title}, 1e9, steadyseconds(), 0};
    }
    // When the block that began the title was last written, on the steady clock (seconds), or a
    // negative number when it has not been.
    double senttime(const std::string& title) const
    {
        const std::scoped_lock lock(Fmutex);
        const auto found = Fsent.find(title);
        return found == Fsent.end() ? -1 : found->second;
    }
    static double steadyseconds()
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    // A page at the path (beginning with "/"), served before any file.
    void setpage(const std::string& path, const std::string& body, const std::string& type = "text/plain")
    {
        const std::scoped_lock lock(Fmutex);
        Fpages[path] = {body, type};
    }
    // How many connections asked for the path (without its query).
    int connections(const std::string& path) const
    {
        const std::scoped_lock lock(Fmutex);
        const auto found = Fconnections.find(path);
        return found == Fconnections.end() ? 0 : found->second;
    }
    // While down, every connection is closed as soon as its request arrives.
    void setdown(bool down)
    {
        const std::scoped_lock lock(Fmutex);
        Fdown = down;
    }
    // Closes every open connection, as a station that restarts does.
    void dropall()
    {
        Fhttp.run([this] {
            for (QTcpSocket* socket : Fopen)
                socket->abort();
        });
    }

    // The content type for a file name, as a web server guesses it.
    static std::string contenttype(const std::string& name)
    {
        static const std::map<std::string, std::string> types{
            {".mp3", "audio/mpeg"},         {".ogg", "audio/ogg"},
            {".ogv", "video/ogg"},          {".pls", "audio/x-scpls"},
            {".m3u", "audio/x-mpegurl"},    {".m3u8", "application/vnd.apple.mpegurl"},
            {".asx", "video/x-ms-asf"},     {".ram", "audio/x-pn-realaudio"},
            {".ra", "audio/x-pn-realaudio"}};
        const auto dot = name.rfind('.');
        const auto found = dot == std::string::npos ? types.end() : types.find(name.substr(dot));
        return found == types.end() ? "application/octet-stream" : found->second;
    }

private:
    struct TPage {
        std::string body, type;
    };

    // How one paced stream is sent.
    struct TPacing {
        int rate = liverate;
        long long drop = -1, reset = -1, stall = -1, burst = 0;
        int pause = 0;
    };

    // Titles taking turns, each for `every` seconds from `since`, beginning with title `first`.
    struct TTitles {
        std::vector<std::string> list;
        double every = 2;
        double since = 0;
        int first = 0;

        const std::string& at(double time) const
        {
            const auto turns = static_cast<long long>(std::max(0.0, (time - since) / every));
            return list[static_cast<std::size_t>((first + turns) % static_cast<long long>(list.size()))];
        }
    };

    // The ICY side of one stream.
    struct TIcy {
        TTitles titles;
        bool junk = false;
        // The client asked for metadata blocks.
        bool blocks = false;
        int written = 0;
        std::optional<std::string> lasttitle;
    };

    // One paced stream as it goes.
    struct TStream {
        std::string data;
        TPacing pacing;
        std::optional<TIcy> icy;
        std::size_t position = 0;
        // Sound bytes written, and due to be written.
        long long sent = 0, owed = 0;
        // When the timer last ran (steady seconds), and the part of a byte due.
        double lasttick = -1, credit = 0;
        int sinceblock = 0;
        // Half a metadata block is out, the rest follows after a pause.
        bool splitting = false;
        bool over = false;
    };

    void answer(const TLoopbackRequest& request, QTcpSocket& socket)
    {
        const std::string path = request.path();
        int connection = 0;
        TPage page;
        bool haspage = false;
        bool down = false;
        {
            const std::scoped_lock lock(Fmutex);
            connection = ++Fconnections[path];
            down = Fdown;
            if (const auto found = Fpages.find(path); found != Fpages.end()) {
                page = found->second;
                haspage = true;
            }
        }
        Fopen.push_back(&socket);
        QObject::connect(&socket, &QObject::destroyed, [this, &socket] { std::erase(Fopen, &socket); });
        if (down) {
            socket.abort();
            return;
        }
        if (haspage)
            return TLoopbackHttp::send(socket, {200, "OK", {{"Content-Type", page.type}}}, page.body);
        const QUrlQuery query(
            QString::fromStdString(request.target.substr(std::min(request.target.size(), path.size() + 1))));
        if (path == "/hang")
            return;
        if (path.rfind("/status/", 0) == 0) {
            const int status = std::atoi(path.c_str() + 8);
            return TLoopbackHttp::send(socket, {status, status == 404 ? "Not Found" : "Status", {}}, "status page");
        }
        if (path.rfind("/paced/", 0) == 0 || path.rfind("/stalled/", 0) == 0) {
            const std::string data = readfile(path.substr(path.find('/', 1) + 1));
            if (data.empty())
                return TLoopbackHttp::send(socket, {404, "Not Found", {}}, "no such file");
            auto paced = std::make_shared<TStream>();
            paced->data = data;
            if (path.rfind("/stalled/", 0) == 0) {
                paced->pacing.burst = 4LL * liverate;
                paced->pacing.pause = 6000;
            } else {
                readpacing(query, connection, paced->pacing);
                paced->icy = readicy(query, request);
            }
            return stream(socket, paced);
        }
        const std::string data = readfile(path.substr(1));
        if (data.empty())
            return TLoopbackHttp::send(socket, {404, "Not Found", {}}, "no such file");
        sendfile(request, socket, data, contenttype(path));
    }

    static void readpacing(const QUrlQuery& query, int connection, TPacing& pacing)
    {
        auto number = [&](const char* name, long long fallback) {
            return query.hasQueryItem(name) ? query.queryItemValue(name).toLongLong() : fallback;
        };
        pacing.rate = static_cast<int>(number("rate", liverate));
        pacing.burst = number("burst", 0);
        pacing.pause = static_cast<int>(number("pause", 0));
        const long long times = number("times", -1);
        if (times >= 0 && connection > times)
            return;
        pacing.drop = number("drop", -1);
        pacing.reset = number("reset", -1);
        pacing.stall = number("stall", -1);
    }

    static std::optional<TIcy> readicy(const QUrlQuery& query, const TLoopbackRequest& request)
    {
        if (!query.hasQueryItem("titles"))
            return std::nullopt;
        TIcy icy;
        for (const QString& hex : query.queryItemValue("titles").split(','))
            icy.titles.list.push_back(QByteArray::fromHex(hex.toLatin1()).toStdString());
        if (query.hasQueryItem("every"))
            icy.titles.every = std::max(0.001, query.queryItemValue("every").toDouble());
        icy.titles.since = steadyseconds();
        icy.titles.first = std::max(0, query.queryItemValue("title").toInt());
        icy.junk = query.queryItemValue("junk") == "1";
        icy.blocks = request.header("icy-metadata") == "1";
        return icy;
    }

    std::string readfile(const std::string& name) const
    {
        if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
            return {};
        QFile file(Ffolder + "/" + QString::fromStdString(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll().toStdString();
    }

    // Whole or a byte range, as a web server answers.
    static void sendfile(const TLoopbackRequest& request, QTcpSocket& socket, const std::string& data,
                         const std::string& type)
    {
        long long first = 0;
        long long last = static_cast<long long>(data.size()) - 1;
        TLoopbackHead head{200, "OK", {{"Content-Type", type}, {"Accept-Ranges", "bytes"}}};
        const std::string range = request.header("range");
        if (range.rfind("bytes=", 0) == 0) {
            const std::string spec = range.substr(6, range.find(',') - 6);
            const auto dash = spec.find('-');
            const std::string start = spec.substr(0, dash);
            const std::string end = dash == std::string::npos ? std::string() : spec.substr(dash + 1);
            if (!start.empty()) {
                first = std::atoll(start.c_str());
                if (!end.empty())
                    last = std::min(last, std::atoll(end.c_str()));
            } else if (!end.empty()) {
                first = std::max(0LL, last + 1 - std::atoll(end.c_str()));
            }
            if (first > last)
                return TLoopbackHttp::send(socket, {416, "Range Not Satisfiable", {}}, "");
            head.status = 206;
            head.reason = "Partial Content";
            head.headers.emplace_back("Content-Range",
                                      "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" +
                                          std::to_string(data.size()));
        }
        TLoopbackHttp::send(socket, head,
                            data.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1)));
    }

    // Sends the data round and round, every 100 ms what the rate makes due since the last time: a
    // late timer (a busy machine) is made up, so the station keeps time with a player's clock and
    // does not starve it. A client that does not read holds the stream back, as the network would.
    void stream(QTcpSocket& socket, const std::shared_ptr<TStream>& paced)
    {
        TLoopbackHead head{200, "OK", {{"Content-Type", "audio/mpeg"}}};
        if (paced->icy) {
            head.headers.emplace_back("icy-name", "Loopback Radio");
            head.headers.emplace_back("icy-genre", "Test");
            if (paced->icy->blocks)
                head.headers.emplace_back("icy-metaint", std::to_string(metaint));
        }
        TLoopbackHttp::write(socket, head.text());
        auto* timer = new QTimer(&socket);  // ends with the connection
        QObject::connect(timer, &QTimer::timeout, &socket, [this, timer, &socket, paced] {
            const double now = steadyseconds();
            const double elapsed = paced->lasttick < 0 ? 0.1 : std::min(1.0, now - paced->lasttick);
            paced->lasttick = now;
            // A connection that was closed or aborted (dropall) gets no more sound.
            if (socket.state() != QAbstractSocket::ConnectedState) {
                timer->stop();
                return;
            }
            if (socket.bytesToWrite() > 256 * 1024)
                return;
            timer->setInterval(100);
            paced->credit += paced->pacing.rate * elapsed;
            const auto whole = static_cast<long long>(paced->credit);
            paced->credit -= static_cast<double>(whole);
            paced->owed += whole;
            pump(socket, paced);
            if (paced->over)
                timer->stop();
        });
        paced->owed = paced->pacing.burst;
        pump(socket, paced);
        if (!paced->over)
            timer->start(paced->pacing.pause > 0 ? paced->pacing.pause : 0);
    }

    // Writes the sound that is due, with a metadata block after every metaint bytes of it.
    void pump(QTcpSocket& socket, const std::shared_ptr<TStream>& paced)
    {
        TStream& s = *paced;
        const bool blocks = s.icy && s.icy->blocks;
        while (!s.over && !s.splitting && s.owed > 0) {
            if (blocks && s.sinceblock == metaint) {
                writeblock(socket, paced);
                continue;
            }
            long long count = s.owed;
            for (const long long limit : {s.pacing.drop, s.pacing.reset, s.pacing.stall})
                if (limit >= 0)
                    count = std::min(count, limit - s.sent);
            if (blocks)
                count = std::min<long long>(count, metaint - s.sinceblock);
            count = std::min(count, static_cast<long long>(s.data.size() - s.position));
            socket.write(s.data.data() + s.position, static_cast<qint64>(count));
            s.position = (s.position + static_cast<std::size_t>(count)) % s.data.size();
            s.sent += count;
            s.owed -= count;
            s.sinceblock += static_cast<int>(count);
            if (s.sent == s.pacing.drop) {
                socket.disconnectFromHost();
                s.over = true;
            } else if (s.sent == s.pacing.reset) {
                socket.flush();
                socket.abort();
                s.over = true;
            } else if (s.sent == s.pacing.stall) {
                s.over = true;
            }
        }
    }

    // The next metadata block: half of it now, the rest after a pause.
    void writeblock(QTcpSocket& socket, const std::shared_ptr<TStream>& paced)
    {
        auto [block, title] = nextblock(*paced->icy);
        if (block.size() == 1) {
            TLoopbackHttp::write(socket, block);
            paced->sinceblock = 0;
            return;
        }
        const std::size_t half = block.size() / 2;
        TLoopbackHttp::write(socket, block.substr(0, half));
        socket.flush();
        paced->splitting = true;
        QTimer::singleShot(10, &socket, [this, &socket, paced, rest = block.substr(half), title] {
            TLoopbackHttp::write(socket, rest);
            socket.flush();
            if (title) {
                const std::scoped_lock lock(Fmutex);
                Fsent[*title] = steadyseconds();
            }
            paced->splitting = false;
            paced->sinceblock = 0;
            pump(socket, paced);
        });
    }

    // A block and, when it begins a title, the title.
    std::pair<std::string, std::optional<std::string>> nextblock(TIcy& icy)
    {
        const int index = icy.written++;
        if (icy.junk && index == 0) {
            std::string bytes;
            for (int c = 1; c < 200; ++c)
                bytes += static_cast<char>(c);
            return {icyblock(bytes), std::nullopt};
        }
        if (icy.junk && index == 1)
            return {icyblock("StreamTitle='" + std::string(4060, 'x')), std::nullopt};
        std::string title;
        {
            const std::scoped_lock lock(Fmutex);
            title = (Foverride ? *Foverride : icy.titles).at(steadyseconds());
        }
        if (icy.lasttitle == title)
            return {std::string(1, '\0'), std::nullopt};
        icy.lasttitle = title;
        return {icyblock("StreamTitle='" + title + "';StreamUrl='';"), title};
    }

    // The text padded to whole 16 bytes, after its length in 16 bytes.
    static std::string icyblock(std::string text)
    {
        text.resize(std::min<std::size_t>(255 * 16, (text.size() + 15) / 16 * 16), '\0');
        return static_cast<char>(text.size() / 16) + text;
    }

    const QString Ffolder;
    mutable std::mutex Fmutex;
    std::map<std::string, TPage> Fpages;
    std::map<std::string, int> Fconnections;
    bool Fdown = false;
    std::optional<TTitles> Foverride;
    std::map<std::string, double> Fsent;
    // The connections being answered; only touched on the server's thread.
    std::vector<QTcpSocket*> Fopen;
    TLoopbackHttpThread Fhttp;
};
