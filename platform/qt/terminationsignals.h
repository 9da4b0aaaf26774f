#pragma once
#include <QObject>

#include <memory>

class QSocketNotifier;

// Turns SIGTERM and SIGHUP (the end of the desktop session) into an ordinary quit of the event
// loop, so the program shuts down through its usual path. One instance per process.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void terminationRequested();

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};
