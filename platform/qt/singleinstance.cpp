#include "platform/qt/singleinstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {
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
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().trimmed() == Fmessagename.toUtf8())
                    emit woken();
            });
        }
    });
    Fserver->listen(socketpath);
    return true;
}

void TSingleInstance::wakefirst()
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
        return;
    socket.write(Fmessagename.toUtf8());
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(1000);
}
