#pragma once
// The one HTTP/1.1 server on 127.0.0.1 that every loopback fixture of the tests is built on. It
// reads each request's head and hands it to the fixture's handler together with the
// connection, on which the handler answers at once, later, in pieces, or never. One request per
// connection ("Connection: close"). It runs on the event loop of the thread that makes it; a
// fixture that must keep serving while the test's thread blocks (media for the engines) runs it
// on a thread of its own with TLoopbackHttpThread.
#include <QByteArray>
#include <QCoreApplication>
#include <QHostAddress>
#include <QAbstractEventDispatcher>
#include <QMetaObject>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QEventLoop>
#include <QThread>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct TLoopbackRequest {
    std::string method;
    // The target as sent: path and query.
    std::string target;
    // The whole head as received, request line first, without the blank line.
    std::string head;
    // Header names in lower case.
    std::map<std::string, std::string> headers;

    std::string path() const { return target.substr(0, target.find('?')); }
    std::string header(const std::string& lowercasename) const
    {
        const auto found = headers.find(lowercasename);
        return found == headers.end() ? std::string() : found->second;
    }
};

// An answer's status line and headers.
struct TLoopbackHead {
    int status = 200;
    std::string reason = "OK";
    std::vector<std::pair<std::string, std::string>> headers;
    // Content-Length is sent with a whole answer; without it the body ends when the connection
    // closes.
    bool declarelength = true;

    // The head; a negative length is not declared.
    std::string text(long long contentlength = -1) const
    {
        std::string result = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
        if (contentlength >= 0)
            result += "Content-Length: " + std::to_string(contentlength) + "\r\n";
        result += "Connection: close\r\n";
        for (const auto& [name, value] : headers)
            result += name + ": " + value + "\r\n";
        return result + "\r\n";
    }
};

class TLoopbackHttp {
public:
    // Called once per request on the server's thread. The socket belongs to the server; it is
    // freed when the connection ends, and so are QObjects made its children (timers of a stream).
    using THandler = std::function<void(const TLoopbackRequest& request, QTcpSocket& socket)>;

    explicit TLoopbackHttp(THandler handler) : Fhandler(std::move(handler))
    {
        Fserver.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&Fserver, &QTcpServer::newConnection, &Fserver, [this] { accept(); });
    }

    bool listening() const { return Fserver.isListening(); }
    int port() const { return Fserver.serverPort(); }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port()); }
    // Stops listening: later connections are refused.
    void close() { Fserver.close(); }

    // A whole answer; the connection is closed after it.
    static void send(QTcpSocket& socket, const TLoopbackHead& head, const std::string& body)
    {
        write(socket, head.text(head.declarelength ? static_cast<long long>(body.size()) : -1) + body);
        socket.disconnectFromHost();
    }
    static void write(QTcpSocket& socket, const std::string& bytes)
    {
        socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

private:
    void accept()
    {
        while (QTcpSocket* socket = Fserver.nextPendingConnection()) {  // a child of the server
            Fpending[socket];
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { receive(*socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                Fpending.erase(socket);
                socket->deleteLater();
            });
        }
    }

    void receive(QTcpSocket& socket)
    {
        auto found = Fpending.find(&socket);
        if (found == Fpending.end())
            return;  // answered already: what else comes is not read
        QByteArray& pending = found->second;
        pending += socket.readAll();
        const auto end = pending.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const TLoopbackRequest request = parse(pending.left(end).toStdString());
        Fpending.erase(found);
        Fhandler(request, socket);
    }

    static TLoopbackRequest parse(const std::string& head)
    {
        TLoopbackRequest request;
        request.head = head;
        std::size_t linestart = 0;
        bool first = true;
        while (linestart <= head.size()) {
            auto lineend = head.find("\r\n", linestart);
            if (lineend == std::string::npos)
                lineend = head.size();
            const std::string line = head.substr(linestart, lineend - linestart);
            if (first) {
                const auto firstspace = line.find(' ');
                const auto secondspace = line.find(' ', firstspace + 1);
                request.method = line.substr(0, firstspace);
                if (firstspace != std::string::npos)
                    request.target = line.substr(firstspace + 1, secondspace - firstspace - 1);
                first = false;
            } else if (const auto colon = line.find(':'); colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                for (char& c : name)
                    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
                const auto valuestart = line.find_first_not_of(' ', colon + 1);
                request.headers[name] = valuestart == std::string::npos ? std::string() : line.substr(valuestart);
            }
            linestart = lineend + 2;
        }
        return request;
    }

    THandler Fhandler;
    // Connections whose head has not arrived yet, with what came so far; every socket starts here.
    // Made before the server, whose sockets still report their end while it is destroyed.
    std::map<QTcpSocket*, QByteArray> Fpending;
    QTcpServer Fserver;
};

// A TLoopbackHttp on a thread of its own, so it serves while the test's thread waits or blocks.
// The handler runs on that thread: what it shares with the test must be locked or atomic.
class TLoopbackHttpThread {
public:
    explicit TLoopbackHttpThread(TLoopbackHttp::THandler handler) : Fthread(std::move(handler))
    {
        ensureapplication();
        Fthread.start();
        Fthread.waitforserver();
    }
    ~TLoopbackHttpThread() { Fthread.finish(); }
    TLoopbackHttpThread(const TLoopbackHttpThread&) = delete;
    TLoopbackHttpThread& operator=(const TLoopbackHttpThread&) = delete;

    bool listening() const { return Fthread.Flistening; }
    int port() const { return Fthread.Fport; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port()); }
    // Runs the work on the server's thread and waits for it.
    void run(std::function<void()> work) { Fthread.run(std::move(work)); }

private:
    // Qt delivers no event to an object of another thread without a QCoreApplication; a test
    // program on GoogleTest's plain main has none, and gets one for the rest of its run.
    static void ensureapplication()
    {
        if (QCoreApplication::instance())
            return;
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }

    class TThread : public QThread {
    public:
        explicit TThread(TLoopbackHttp::THandler handler) : Fhandler(std::move(handler)) {}

        void waitforserver()
        {
            std::unique_lock lock(Fmutex);
            Fchanged.wait(lock, [this] { return Fstarted; });
        }
        void run(std::function<void()> work)
        {
            std::unique_lock lock(Fmutex);
            const long long ticket = ++Fposted;
            Fwork.push_back(std::move(work));
            eventDispatcher()->wakeUp();
            Fchanged.wait(lock, [&] { return Fdone >= ticket; });
        }
        void finish()
        {
            {
                const std::scoped_lock lock(Fmutex);
                Fstop = true;
            }
            eventDispatcher()->wakeUp();
            wait();
        }

        int Fport = 0;
        bool Flistening = false;

    protected:
        void run() override
        {
            auto server = std::make_unique<TLoopbackHttp>(std::move(Fhandler));
            QAbstractEventDispatcher* dispatcher = eventDispatcher();
            {
                const std::scoped_lock lock(Fmutex);
                Fport = server->port();
                Flistening = server->listening();
                Fstarted = true;
            }
            Fchanged.notify_all();
            for (;;) {
                dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
                std::vector<std::function<void()>> work;
                {
                    const std::scoped_lock lock(Fmutex);
                    if (Fstop)
                        break;
                    work.swap(Fwork);
                }
                for (const auto& item : work)
                    item();
                {
                    const std::scoped_lock lock(Fmutex);
                    Fdone += static_cast<long long>(work.size());
                }
                Fchanged.notify_all();
            }
            server.reset();
        }

    private:
        TLoopbackHttp::THandler Fhandler;
        std::mutex Fmutex;
        std::condition_variable Fchanged;
        bool Fstarted = false;
        bool Fstop = false;
        std::vector<std::function<void()>> Fwork;
        long long Fposted = 0;
        long long Fdone = 0;
    };

    TThread Fthread;
};
