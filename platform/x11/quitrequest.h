#pragma once
#include <QAbstractNativeEventFilter>
#include <QObject>

// The end request between the programs: an X11 client message of this type (format 32, no data)
// sent to the recorder's window. The recorder ends its event loop on it without asking to close.
inline constexpr const char* quitrequestatom = "_TARNBY_QUIT";

// Watches the X11 events of the application for the end request. Without X11 it sees nothing.
class TQuitRequestFilter final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit TQuitRequestFilter(QObject* parent = nullptr);
    ~TQuitRequestFilter() override;
    bool nativeEventFilter(const QByteArray& eventtype, void* message, qintptr* result) override;

signals:
    void quitrequested();

private:
    unsigned int Fatom = 0;
};
