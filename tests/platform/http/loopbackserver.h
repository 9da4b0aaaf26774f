#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>
#include <string>
#include <utility>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 for the client's tests, run by the test's own event loop.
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

    TLoopbackServer()
    {
        Fserver.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&Fserver, &QTcpServer::newConnection, &Fserver, [this] { accept(); });
    }

    bool listening() const { return Fserver.isListening(); }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(Fserver.serverPort()); }
    std::string url(const std::string& path) const { return base() + path; }

    std::map<std::string, TRoute> routes;
    // Every request's head as received, in order.
    std::vector<std::string> requests;

private:
    void accept()
    {
        while (QTcpSocket* socket = Fserver.nextPendingConnection()) {  // the server owns it
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { receive(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void receive(QTcpSocket* socket)
    {
        QByteArray& pending = Fpending[socket];
        pending += socket->readAll();
        const auto end = pending.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const std::string head = pending.left(end).toStdString();
        pending.clear();
        requests.push_back(head);
        const auto firstspace = head.find(' ');
        const auto secondspace = head.find(' ', firstspace + 1);
        const std::string path = head.substr(firstspace + 1, secondspace - firstspace - 1);
        const auto found = routes.find(path);
        respond(*socket, found != routes.end() ? found->second : TRoute{404, "Not Found", {}, "no such page"});
    }

    static void respond(QTcpSocket& socket, const TRoute& route)
    {
        std::string response = "HTTP/1.1 " + std::to_string(route.status) + " " + route.reason + "\r\n";
        if (route.declarelength)
            response += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
        response += "Connection: close\r\n";
        for (const auto& [name, value] : route.headers)
            response += name + ": " + value + "\r\n";
        response += "\r\n";
        const bool stalls = route.stallafter != std::string::npos;
        response += stalls ? route.body.substr(0, route.stallafter) : route.body;
        socket.write(response.data(), static_cast<qint64>(response.size()));
        if (!stalls)
            socket.disconnectFromHost();
    }

    QTcpServer Fserver;
    std::map<QTcpSocket*, QByteArray> Fpending;
};
