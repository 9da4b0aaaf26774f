#pragma once
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// One running copy per user: the first copy holds the lock file of the lock name and listens on
// the local socket of the socket name; a later copy connects there, hands over its command line
// and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // What the first copy does with a later copy's command line: empty when it was taken,
    // otherwise the reason why not.
    using RequestHandler = std::function<QString(const QStringList& parameters)>;
    // The same, for a first copy that answers later: it calls answer once, with the refusal
    // (empty when taken).
    using Answer = std::function<void(const QString& refusal)>;
    using AsyncRequestHandler = std::function<void(const QStringList& parameters, Answer answer)>;

    SingleInstance(const QString& lockName, const QString& socketName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is the first copy (it then holds the lock and listens).
    bool isFirstCopy();
    // Said by a later copy: wakes the first one and hands it the parameters. Returns the first
    // copy's answer: empty when it took them (or none listens, or there were none to take),
    // otherwise its reason.
    QString wakeFirstCopy(const QStringList& parameters = {});
    // The first copy's handling of a later copy's parameters (without one, they are dropped).
    void setRequestHandler(RequestHandler handler) { m_handler = std::move(handler); }
    void setAsyncRequestHandler(AsyncRequestHandler handler) { m_asyncHandler = std::move(handler); }

signals:
    // The first copy received the message from a later one.
    void woken();

private:
    void readRequest(class QLocalSocket* socket);

    QString m_socketName;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    RequestHandler m_handler;
    AsyncRequestHandler m_asyncHandler;
};
