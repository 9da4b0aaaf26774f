#pragma once
// Live streams on 127.0.0.1 that name themselves, run by the test's own event loop: each path of
// names answers "200 OK" with that icy-name header (raw bytes, as set) and then sends sound bytes
// for as long as the connection stays open. /hang and the paths under it read the request and
// never answer; /redirect/<path> sends the client to <path>. It keeps every request and counts
// the connections still open.
#include "tests/support/loopbackhttp.h"

#include <QTimer>

#include <map>
#include <set>
#include <string>
#include <vector>

class LoopbackStreams {
public:
    bool listening() const { return m_http.listening(); }
    std::string url(const std::string& path) const { return m_http.base() + path; }
    // Connections still open: a client that has let go of a stream is no longer counted.
    int open() const { return m_open; }

    // Path to the icy-name header's bytes; an empty name sends no header.
    std::map<std::string, std::string> names;
    // Paths of names answered as SHOUTcast answers: "ICY 200 OK" in place of an HTTP status line.
    std::set<std::string> shoutcast;
    std::vector<TLoopbackRequest> requests;

private:
    void answer(const TLoopbackRequest& request, QTcpSocket& socket)
    {
        requests.push_back(request);
        ++m_open;
        QObject::connect(&socket, &QTcpSocket::disconnected, &socket, [this] { --m_open; });
        const std::string path = request.path();
        if (path.starts_with("/hang"))
            return;
        if (path.starts_with("/redirect/"))
            return TLoopbackHttp::send(socket, {302, "Found", {{"Location", path.substr(9)}}}, "");
        const auto found = names.find(path);
        if (found == names.end())
            return TLoopbackHttp::send(socket, {404, "Not Found", {}}, "no such stream");
        TLoopbackHead head{200, "OK", {{"Content-Type", "audio/mpeg"}}, false};
        if (!found->second.empty())
            head.headers.emplace_back("icy-name", found->second);
        std::string text = head.text();
        if (shoutcast.contains(path))
            text.replace(0, text.find("\r\n"), "ICY 200 OK");
        TLoopbackHttp::write(socket, text);
        // The stream never ends: sound bytes for as long as the client listens.
        auto* pacer = new QTimer(&socket);  // goes with the connection
        QObject::connect(pacer, &QTimer::timeout, &socket,
                         [&socket] { TLoopbackHttp::write(socket, std::string(1600, '\xFF')); });
        pacer->start(10);
    }

    int m_open = 0;
    TLoopbackHttp m_http{[this](const TLoopbackRequest& request, QTcpSocket& socket) { answer(request, socket); }};
};
