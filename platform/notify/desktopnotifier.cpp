/*
 * Sends a notification as a single D-Bus method call and does not look at the reply. A missing bus
 * or a failed connection ends the attempt without a word to the caller.
 */
#include "platform/notify/desktopnotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QStringList>
#include <QVariantMap>

namespace {
const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
// The server's own default time on the screen.
constexpr int serverDefaultTimeout = -1;
}  // namespace

bool sessionBusIsThere()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

DesktopNotifier::DesktopNotifier(QString applicationName, QString iconName)
    : m_applicationName(std::move(applicationName)), m_iconName(std::move(iconName))
{}

void DesktopNotifier::notify(const QString& summary, const QString& body) const
{
    // Must come before sessionBus(), because that call connects, and libdbus may launch a bus of
    // its own when it finds no address.
    if (!sessionBusIsThere())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, service, QStringLiteral("Notify"));
    // Order and types follow the signature of Notify: id 0 replaces no earlier notification, the
    // empty list offers no actions and the empty map gives no hints.
    call << m_applicationName << uint(0) << m_iconName << summary << body << QStringList() << QVariantMap()
         << serverDefaultTimeout;
    call.setAutoStartService(true);
    bus.send(call);
}
