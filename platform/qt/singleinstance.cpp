#include "platform/qt/singleinstance.h"

#include "platform/qt/instanceprotocol.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>

namespace {
constexpr qsizetype maxRequestBytes = 64 * 1024;
// A handed-over command line may start a recording, which may first start the recorder.
constexpr int answerTimeoutMs = 60000;
}

SingleInstance::SingleInstance(const QString& lockName, const QString& socketName, QObject* parent)
    : QObject(parent), m_socketName(socketName),
      m_lock(std::make_unique<QLockFile>(instanceRuntimePath(lockName + QStringLiteral(".lock"))))
{
    m_lock->setStaleLockTime(0);  // a lock is stale only when its process has gone
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

bool SingleInstance::isFirstCopy()
{
    if (m_server)
        return true;
    if (!m_lock->tryLock(0))
        return false;
    const QString socketPath = instanceRuntimePath(m_socketName);
    QLocalServer::removeServer(socketPath);  // left behind by a copy that was killed; we hold the lock
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        }
    });
    m_server->listen(socketPath);
    return true;
}

void SingleInstance::readRequest(QLocalSocket* socket)
{
    const QByteArray waiting = socket->peek(maxRequestBytes);
    const std::optional<InstanceRequest> request = decodeInstanceRequest(waiting, m_socketName);
    if (!request) {
        if (waiting.size() >= maxRequestBytes)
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
    if (m_asyncHandler)
        m_asyncHandler(request->words, answer);
    else
        answer(m_handler ? m_handler(request->words) : QString());
}

QString SingleInstance::wakeFirstCopy(const QStringList& parameters)
{
    // The first copy may still be starting: give it a moment to listen.
    const QDeadlineTimer deadline(2000);
    QLocalSocket socket;
    while (!deadline.hasExpired()) {
        socket.connectToServer(instanceRuntimePath(m_socketName));
        if (socket.waitForConnected(500))
            break;
        QThread::msleep(50);
    }
    if (socket.state() != QLocalSocket::ConnectedState)
        return {};
    socket.write(encodeInstanceRequest(m_socketName, parameters));
    socket.waitForBytesWritten(1000);
    if (parameters.isEmpty()) {
        socket.disconnectFromServer();
        if (socket.state() != QLocalSocket::UnconnectedState)
            socket.waitForDisconnected(1000);
        return {};  // only a wake-up: nothing to answer
    }
    // Starting a recording may take the first copy a while (the sound server has to answer).
    QByteArray answer;
    const QDeadlineTimer answered(answerTimeoutMs);
    while (!answer.contains('\n') && !answered.hasExpired() && socket.state() == QLocalSocket::ConnectedState) {
        if (socket.waitForReadyRead(static_cast<int>(answered.remainingTime())))
            answer += socket.readAll();
    }
    socket.disconnectFromServer();
    return decodeInstanceAnswer(answer).value_or(QString());
}
