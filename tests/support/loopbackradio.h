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
//   /stalled/<name>        four seconds of the file at once, six seconds of nothing, then paced;
//   /status/<code>         an answer with that status;
//   /hang                  the request is read and never answered.
// It counts the connections to each path, and can be taken down (every connection closed at
// once, before an answer) and brought back.
#include "tests/support/loopbackhttp.h"

#include <QFile>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class TLoopbackRadio {
public:
    static constexpr int liverate = 16000;

    explicit TLoopbackRadio(QString folder)
        : Ffolder(std::move(folder)),
          Fhttp([this](const TLoopbackRequest& request, QTcpSocket& socket) { answer(request, socket); })
    {}

    bool listening() const { return Fhttp.listening(); }
    std::string url(const std::string& path) const { return Fhttp.base() + "/" + path; }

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
            TPacing pacing;
            if (path.rfind("/stalled/", 0) == 0) {
                pacing.burst = 4LL * liverate;
                pacing.pause = 6000;
            } else {
                readpacing(query, connection, pacing);
            }
            return stream(socket, data, pacing);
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

    // Sends the data round and round, a tenth of the rate every 100 ms. A client that does not
    // read holds the stream back, as the network would.
    static void stream(QTcpSocket& socket, const std::string& data, const TPacing& pacing)
    {
        TLoopbackHttp::write(socket, TLoopbackHead{200, "OK", {{"Content-Type", "audio/mpeg"}}}.text());
        struct TState {
            std::size_t position = 0;
            long long sent = 0;
        };
        auto state = std::make_shared<TState>();
        auto* timer = new QTimer(&socket);  // ends with the connection
        // Sends up to count bytes; false when the stream is over for this connection.
        auto send = [&socket, data, pacing, state](long long count) {
            for (const long long limit : {pacing.drop, pacing.reset, pacing.stall})
                if (limit >= 0)
                    count = std::min(count, limit - state->sent);
            while (count > 0) {
                const auto piece =
                    std::min<std::size_t>(static_cast<std::size_t>(count), data.size() - state->position);
                socket.write(data.data() + state->position, static_cast<qint64>(piece));
                state->position = (state->position + piece) % data.size();
                state->sent += static_cast<long long>(piece);
                count -= static_cast<long long>(piece);
            }
            if (state->sent == pacing.drop) {
                socket.disconnectFromHost();
                return false;
            }
            if (state->sent == pacing.reset) {
                socket.flush();
                socket.abort();
                return false;
            }
            return state->sent != pacing.stall;
        };
        QObject::connect(timer, &QTimer::timeout, &socket, [timer, &socket, send, pacing] {
            if (socket.bytesToWrite() > 256 * 1024)
                return;
            timer->setInterval(100);
            if (!send(std::max(1, pacing.rate / 10)))
                timer->stop();
        });
        if (pacing.burst > 0 && !send(pacing.burst))
            return;
        timer->start(pacing.pause > 0 ? pacing.pause : 0);
    }

    const QString Ffolder;
    mutable std::mutex Fmutex;
    std::map<std::string, TPage> Fpages;
    std::map<std::string, int> Fconnections;
    bool Fdown = false;
    // The connections being answered; only touched on the server's thread.
    std::vector<QTcpSocket*> Fopen;
    TLoopbackHttpThread Fhttp;
};
