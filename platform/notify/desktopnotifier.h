#pragma once
#include <QString>

// A session bus that is there already: its address is given, or the user's runtime folder holds
// it. Never one started for the asking (autolaunch), which would outlive the program.
bool sessionBusIsThere();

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
