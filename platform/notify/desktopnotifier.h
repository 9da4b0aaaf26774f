#pragma once
#include <QString>

// Shows a notification through the desktop's notification server (org.freedesktop.Notifications
// on the session bus). Asks and does not wait: without a server, or without a session bus, the
// notification is simply not shown.
class DesktopNotifier {
public:
    explicit DesktopNotifier(QString applicationName, QString iconName = {});

    void notify(const QString& summary, const QString& body) const;

private:
    QString m_applicationName;
    QString m_iconName;
};
