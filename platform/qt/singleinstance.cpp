#include "platform/qt/singleinstance.h"

#include "platform/qt/instanceprotocol.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>

namespace {
constexpr qsizetype maxrequestbytes = 64 * 1024;
// A handed-over command line may start a recording, which may first start the recorder.
constexpr int answertimeoutms = 60000;
}

TSingleInstance::TSingleInstance(const QString& mutexname, const QString& messagename, QObject* parent)
    : QObject(parent), Fmessagename(messagename),
      Flock(std::make_unique<QLockFile>(instanceRuntimePath(mutexname + QStringLiteral(".lock"))))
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
    const QString socketpath = instanceRuntimePath(Fmessagename);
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

void TSingleInstance::readrequest(QLocalSocket* socket)
{
    const QByteArray waiting = socket->peek(maxrequestbytes);
    const std::optional<InstanceRequest> request = decodeInstanceRequest(waiting, Fmessagename);
    if (!request) {
        if (waiting.size() >= maxrequestbytes)
            socket->abort();  // not one of ours
        return;
    }
    if (request->length < 0) {
        socket->abort();
        return;
    }
    socket->read(request->length);
    emit woken();
    const QPointer<QLocalSocket> asker(socket);
    const auto answer = [asker](const QString& refusal) {
        // The asker may have given up meanwhile.
        if (!asker || asker->state() != QLocalSocket::ConnectedState)
            return;
        asker->write(encodeInstanceAnswer(refusal));
        asker->flush();
    };
    if (Fasynchandler)
        Fasynchandler(request->words, answer);
    else
        answer(Fhandler ? Fhandler(request->words) : QString());
}

QString TSingleInstance::wakefirst(const QStringList& parameters)
{
    // The first copy may still be starting: give it a moment to listen.
    const QDeadlineTimer deadline(2000);
    QLocalSocket socket;
    while (!deadline.hasExpired()) {
        socket.connectToServer(instanceRuntimePath(Fmessagename));
        if (socket.waitForConnected(500))
            break;
        QThread::msleep(50);
    }
    if (socket.state() != QLocalSocket::ConnectedState)
        return {};
    socket.write(encodeInstanceRequest(Fmessagename, parameters));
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
    return decodeInstanceAnswer(answer).value_or(QString());
}
