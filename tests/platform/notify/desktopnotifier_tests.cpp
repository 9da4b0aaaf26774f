// The notifier against a notification server of the test's own on the test session bus.
#include "platform/notify/desktopnotifier.h"
#include "tests/support/citests.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QObject>
#include <QSignalSpy>
#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace {

// Stands in for the desktop's notification service. The class info gives the exported interface
// the standard name, since Qt would otherwise derive one from the class name and callers would not
// find the method.
class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList received;

public slots:
    // Qt builds the D-Bus signature from the parameter types, so they must stay as they are even
    // where a value is unused. The returned id is the number of entries so far, so the first call
    // gives 1.
    uint Notify(const QString& application, uint, const QString&, const QString& summary, const QString& body,
                const QStringList&, const QVariantMap&, int)
    {
        received << application + u'|' + summary + u'|' + body;
        emit notified();
        return uint(received.size());
    }

signals:
    void notified();
};

TEST(DesktopNotifier, TheServerReceivesTheNotification)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    TARN_REQUIRE_COMPONENT(bus.isConnected(), "the test session bus");
    NotificationServer server;
    // The object goes up before the name is claimed, so whoever finds the service also finds its
    // object.
    ASSERT_TRUE(
        bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));

    // The spy must be connected before the call, or an early signal would go unrecorded.
    QSignalSpy notified(&server, &NotificationServer::notified);
    DesktopNotifier(QStringLiteral("tarntvradio"))
        .notify(QStringLiteral("Recording failed"), QStringLiteral("No station is named \"<Ørsted>\"."));
    ASSERT_TRUE(notified.wait(10000));
    EXPECT_EQ(server.received,
              QStringList{QStringLiteral("tarntvradio|Recording failed|No station is named \"<Ørsted>\".")});

    bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
}

}  // namespace

#include "desktopnotifier_tests.moc"
