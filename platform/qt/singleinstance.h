#pragma once
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

// One running copy per user: the first copy holds a lock file named after the mutex and listens
// on a local socket named after the message; a later copy says the message there and ends.
class TSingleInstance : public QObject {
    Q_OBJECT
public:
    TSingleInstance(const QString& mutexname, const QString& messagename, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // True when this process is the first copy (it then holds the lock and listens).
    bool isfirst();
    // Said by a later copy: wakes the first one. Returns when the message is sent (or none listens).
    void wakefirst();

signals:
    // The first copy received the message from a later one.
    void woken();

private:
    QString Fmessagename;
    std::unique_ptr<QLockFile> Flock;
    std::unique_ptr<QLocalServer> Fserver;
};
