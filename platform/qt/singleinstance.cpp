#include "platform/qt/singleinstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {
constexpr qsizetype maxrequestbytes = 64 * 1024;
constexpr int answertimeoutms = 30000;

// The runtime folder is the user's own (mode 0700), so neither the lock nor the socket can be
// reached by other users.
QString runtimepath(const QString& name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(name);
}
}

TSingleInstance::TSingleInstance(const QString& mutexname, const QString& messagename, QObject* parent)
    : QObject(parent), Fmessagename(messagename),
      Flock(std::make_unique<QLockFile>(runtimepath(mutexname + QStringLiteral(".lock"))))
{
    Flock->setStaleLockTime(0);  // a lock is stale only when its process has gone
}

TSingleInstance::~TSingleInstance()
{
    if (Fserver)
        Fserver->close();
}

bool TSingleInstance::isfirst()
{
    if (Fserver)
        return true;
    if (!Flock->tryLock(0))
        return false;
    const QString socketpath = runtimepath(Fmessagename);
    QLocalServer::removeServer(socketpath);  // left behind by a copy that was killed; we hold the lock
    Fserver = std::make_unique<QLocalServer>();
    Fserver->setSocketOptions(QLocalServer::UserAccessOption);
    connect(Fserver.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = Fserver->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readrequest(socket); });
        }
    });
    Fserver->listen(socketpath);
    return true;
}

// A request is the message's name, then one line per parameter (percent-encoded), then an empty
// line. The answer is one line: "OK", or "NO " and the percent-encoded reason.
void TSingleInstance::readrequest(QLocalSocket* socket)
{
    const QByteArray waiting = socket->peek(maxrequestbytes);
    const qsizetype end = waiting.indexOf("\n\n");
    if (end < 0) {
        if (waiting.size() >= maxrequestbytes)
            socket->abort();  // not one of ours
        return;
    }
    socket->read(end + 2);
    QList<QByteArray> lines = waiting.left(end).split('\n');
    if (lines.takeFirst() != Fmessagename.toUtf8()) {
        socket->abort();
        return;
    }
    QStringList parameters;
    for (const QByteArray& line : lines)
        parameters.append(QString::fromUtf8(QByteArray::fromPercentEncoding(line)));
    emit woken();
    const QString refusal = Fhandler ? Fhandler(parameters) : QString();
    socket->write(refusal.isEmpty() ? QByteArray("OK\n") : "NO " + refusal.toUtf8().toPercentEncoding() + "\n");
    socket->flush();
}

QString TSingleInstance::wakefirst(const QStringList& parameters)
{
    // The first copy may still be starting: give it a moment to listen.
    const QDeadlineTimer deadline(2000);
    QLocalSocket socket;
    while (!deadline.hasExpired()) {
        socket.connectToServer(runtimepath(Fmessagename));
        if (socket.waitForConnected(500))
            break;
        QThread::msleep(50);
    }
    if (socket.state() != QLocalSocket::ConnectedState)
        return {};
    QByteArray request = Fmessagename.toUtf8() + "\n";
    for (const QString& parameter : parameters)
        request += parameter.toUtf8().toPercentEncoding() + "\n";
    socket.write(request + "\n");
    socket.waitForBytesWritten(1000);
    if (parameters.isEmpty()) {
        socket.disconnectFromServer();
        if (socket.state() != QLocalSocket::UnconnectedState)
            socket.waitForDisconnected(1000);
        return {};  // only a wake-up: nothing to answer
    }
    // Starting a recording may take the first copy a while (the sound server has to answer).
    QByteArray answer;
    const QDeadlineTimer answered(answertimeoutms);
    while (!answer.contains('\n') && !answered.hasExpired() && socket.state() == QLocalSocket::ConnectedState) {
        if (socket.waitForReadyRead(static_cast<int>(answered.remainingTime())))
            answer += socket.readAll();
    }
    socket.disconnectFromServer();
    if (answer.startsWith("NO "))
        return QString::fromUtf8(QByteArray::fromPercentEncoding(answer.mid(3).trimmed()));
    return {};
}
