#pragma once
#include "tests/support/loopbackhttp.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 for the client's tests, run by the test's own event loop:
// fixed answers by path.
class TLoopbackServer {
public:
    struct TRoute {
        int status = 200;
        std::string reason = "OK";
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        // Content-Length is sent; without it the body ends when the connection closes.
        bool declarelength = true;
        // Sends only this many bytes of the body and then keeps the connection open, silent.
        std::size_t stallafter = std::string::npos;
    };

    bool listening() const { return Fhttp.listening(); }
    std::string base() const { return Fhttp.base(); }
    std::string url(const std::string& path) const { return base() + path; }

    std::map<std::string, TRoute> routes;
    // Every request's head as received, in order.
    std::vector<std::string> requests;

private:
    void answer(const TLoopbackRequest& request, QTcpSocket& socket)
    {
        requests.push_back(request.head);
        const auto found = routes.find(request.target);
        respond(socket, found != routes.end() ? found->second : TRoute{404, "Not Found", {}, "no such page"});
    }

    static void respond(QTcpSocket& socket, const TRoute& route)
    {
        const TLoopbackHead head{route.status, route.reason, route.headers, route.declarelength};
        if (route.stallafter == std::string::npos)
            return TLoopbackHttp::send(socket, head, route.body);
        const long long length = route.declarelength ? static_cast<long long>(route.body.size()) : -1;
        TLoopbackHttp::write(socket, head.text(length) + route.body.substr(0, route.stallafter));
    }

    TLoopbackHttp Fhttp{[this](const TLoopbackRequest& request, QTcpSocket& socket) { answer(request, socket); }};
};
