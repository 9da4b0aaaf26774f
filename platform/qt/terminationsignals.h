#pragma once
#include <QObject>

#include <memory>

class QSocketNotifier;

// Turns SIGTERM and SIGHUP (the end of the desktop session) into an ordinary quit of the event
// loop, so the program shuts down through its usual path. One instance per process.
class TTerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TTerminationSignals(QObject* parent = nullptr);
    ~TTerminationSignals() override;

signals:
    void terminationrequested();

private:
    std::unique_ptr<QSocketNotifier> Fnotifier;
};
