#pragma once
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// One running copy per user: the first copy holds a lock file named after the mutex and listens
// on a local socket named after the message; a later copy says the message there, with its
// command line, and ends.
class TSingleInstance : public QObject {
    Q_OBJECT
public:
    // What the first copy does with a later copy's command line: empty when it was taken,
    // otherwise the reason why not.
    using TRequestHandler = std::function<QString(const QStringList& parameters)>;
    // The same, for a first copy that answers later: it calls answer once, with the refusal
    // (empty when taken).
    using TAnswer = std::function<void(const QString& refusal)>;
    using TAsyncRequestHandler = std::function<void(const QStringList& parameters, TAnswer answer)>;

    TSingleInstance(const QString& mutexname, const QString& messagename, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // True when this process is the first copy (it then holds the lock and listens).
    bool isfirst();
    // Said by a later copy: wakes the first one and hands it the parameters. Returns the first
    // copy's answer: empty when it took them (or none listens, or there were none to take),
    // otherwise its reason.
    QString wakefirst(const QStringList& parameters = {});
    // The first copy's handling of a later copy's parameters (without one, they are dropped).
    void setrequesthandler(TRequestHandler handler) { Fhandler = std::move(handler); }
    void setasyncrequesthandler(TAsyncRequestHandler handler) { Fasynchandler = std::move(handler); }

signals:
    // The first copy received the message from a later one.
    void woken();

private:
    void readrequest(class QLocalSocket* socket);

    QString Fmessagename;
    std::unique_ptr<QLockFile> Flock;
    std::unique_ptr<QLocalServer> Fserver;
    TRequestHandler Fhandler;
    TAsyncRequestHandler Fasynchandler;
};
