#include "platform/qt/coupling/recorderchannel.h"

#include "platform/qt/instanceprotocol.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

namespace {
constexpr int connectRetryMilliseconds = 250;
// Starting a recording takes the recorder a moment (the sound server has to answer).
constexpr int answerMilliseconds = 30000;

// One hand-over under way: connects (again, until the wait is over), says the words, and reads
// the answer. It deletes itself once it has answered.
class PendingHandOver final : public QObject {
public:
    PendingHandOver(QString path, QByteArray request, std::chrono::milliseconds wait,
                    IRecorderChannel::Answered answered, QObject* parent)
        : QObject(parent), m_path(std::move(path)), m_request(std::move(request)),
          m_connectDeadline(static_cast<qint64>(wait.count())), m_answered(std::move(answered))
    {
        connect(&m_socket, &QLocalSocket::connected, this, [this] {
            m_connected = true;
            m_socket.write(m_request);
            m_answerTimer.start(answerMilliseconds);
        });
        connect(&m_socket, &QLocalSocket::errorOccurred, this, [this] { failed(); });
        connect(&m_socket, &QLocalSocket::readyRead, this, [this] {
            m_answer += m_socket.readAll();
            if (const std::optional<QString> refusal = decodeInstanceAnswer(m_answer))
                finish(decodeHandOverAnswer(refusal->toStdString()));
        });
        connect(&m_socket, &QLocalSocket::disconnected, this, [this] { failed(); });
        m_answerTimer.setSingleShot(true);
        connect(&m_answerTimer, &QTimer::timeout, this, [this] {
            finish(HandOverAnswer{RunOutcome::failed, "The audio recorder did not answer."});
        });
        m_socket.connectToServer(m_path);
    }

private:
    void failed()
    {
        if (m_done || m_retrying)
            return;
        if (m_connected) {
            finish(HandOverAnswer{RunOutcome::failed, "The audio recorder ended without answering."});
            return;
        }
        if (m_connectDeadline.hasExpired()) {
            finish(std::nullopt);  // no recorder listened
            return;
        }
        // One that is still starting listens a little later.
        m_retrying = true;
        QTimer::singleShot(connectRetryMilliseconds, this, [this] {
            m_socket.abort();
            m_retrying = false;
            m_socket.connectToServer(m_path);
        });
    }

    void finish(const std::optional<HandOverAnswer>& answer)
    {
        if (m_done)
            return;
        m_done = true;
        m_answerTimer.stop();
        m_socket.abort();
        const IRecorderChannel::Answered answered = std::move(m_answered);
        deleteLater();
        answered(answer);
    }

    QString m_path;
    QByteArray m_request;
    QDeadlineTimer m_connectDeadline;
    IRecorderChannel::Answered m_answered;
    QLocalSocket m_socket;
    QTimer m_answerTimer;
    QByteArray m_answer;
    bool m_connected = false;
    bool m_retrying = false;
    bool m_done = false;
};

QStringList qtWords(const std::vector<std::string>& words)
{
    QStringList list;
    for (const std::string& word : words)
        list.append(QString::fromStdString(word));
    return list;
}
}  // namespace

RecorderChannel::RecorderChannel(QString socketName, QObject* parent)
    : QObject(parent), m_socketName(std::move(socketName))
{}

bool RecorderChannel::listening()
{
    QLocalSocket socket;
    socket.connectToServer(instanceRuntimePath(m_socketName));
    const bool connected = socket.waitForConnected(1000);
    // Nothing said: the recorder reads no request and answers nothing.
    socket.abort();
    return connected;
}

void RecorderChannel::handOver(std::vector<std::string> words, std::chrono::milliseconds wait, Answered answered)
{
    // Owned by the channel until it has answered.
    new PendingHandOver(instanceRuntimePath(m_socketName), encodeInstanceRequest(m_socketName, qtWords(words)), wait,
                        std::move(answered), this);
}

void RecorderChannel::requestEnd()
{
    QLocalSocket socket;
    socket.connectToServer(instanceRuntimePath(m_socketName));
    if (!socket.waitForConnected(1000))
        return;
    socket.write(encodeInstanceRequest(m_socketName,
                                       {QString::fromUtf8(endRequestWord.data(), qsizetype(endRequestWord.size()))}));
    socket.waitForBytesWritten(1000);
    // The recorder answers once it has taken the request; it then ends.
    socket.waitForReadyRead(2000);
    socket.abort();
}
