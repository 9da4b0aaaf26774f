/*
 * Claims an MPRIS name on the bus, exports the adaptors and reports changes of the player's state.
 * The constructor registers the object, takes a name and only then hooks into the player's
 * onchanged; a failure on the way leaves the bus name empty, which tells the destructor that there
 * is nothing to undo. After that, onchanged leads to changed(), which starts a timer, and
 * sendchanges() sends what differs from the state sent last.
 */
#include "platform/mprisservice/mprisservice.h"

#include "platform/mprisservice/mprisadaptors.h"
#include "platform/mprisservice/mprisproperties.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace {

constexpr char objectpath[] = "/org/mpris/MediaPlayer2";
constexpr char playerinterface[] = "org.mpris.MediaPlayer2.Player";

bool takename(QDBusConnection& bus, const QString& name)
{
    QDBusConnectionInterface* daemon = bus.interface();
    if (!daemon)
        return false;
    // Without queueing, a held name is refused at once and the caller can try the next; without
    // replacement, no other program can take the name while it is held here.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        daemon->registerService(name, QDBusConnectionInterface::DontQueueService,
                                QDBusConnectionInterface::DontAllowReplacement);
    return reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
}

}  // namespace

TMprisService::TMprisService(IDesktopMedia& player, QString name, QDBusConnection bus, int minimuminterval)
    : Fplayer(player), Fbus(std::move(bus)), Fminimuminterval(minimuminterval)
{
    Fpending.setSingleShot(true);
    connect(&Fpending, &QTimer::timeout, this, &TMprisService::sendchanges);
    if (!Fbus.isConnected())
        return;
    new TMprisRootAdaptor(this);
    new TMprisPlayerAdaptor(this);
    // Registered before the name is taken, so a client that sees the name appear finds the object
    // there.
    if (!Fbus.registerObject(objectpath, this, QDBusConnection::ExportAdaptors))
        return;
    // MPRIS's way for a second copy, or another program holding the name: an instance name.
    const QString base = QStringLiteral("org.mpris.MediaPlayer2.") + name;
    for (const QString& candidate :
         {base, base + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid())})
        if (takename(Fbus, candidate)) {
            Fbusname = candidate;
            break;
        }
    if (Fbusname.isEmpty()) {
        Fbus.unregisterObject(objectpath);
        return;
    }
    // The state the first signal is compared with; left empty, that signal would carry every
    // property, changed or not.
    Fsent = mprischangingproperties(Fplayer.mediastate());
    Fplayer.onchanged = [this] { changed(); };
}

TMprisService::~TMprisService()
{
    if (Fbusname.isEmpty())
        return;
    // The callback holds this object's address, so it has to go first; the player must still exist
    // here.
    Fplayer.onchanged = nullptr;
    Fbus.unregisterObject(objectpath);
    Fbus.unregisterService(Fbusname);
}

QVariantMap TMprisService::playerproperties() const
{
    return mprischangingproperties(Fplayer.mediastate());
}

void TMprisService::later(std::function<void(IDesktopMedia&)> command)
{
    // The answer goes out first; a command may run for a while (a playlist download) or end the
    // program (Quit), neither of which should happen inside the bus's call.
    QTimer::singleShot(0, this, [this, command = std::move(command)] { command(Fplayer); });
}

void TMprisService::changed()
{
    if (Fpending.isActive())
        return;
    // With an interval of 250 and a signal sent 100 ms ago, the timer waits 150 ms. After 400 ms,
    // or before the first signal, it waits 0, which still goes through the event loop and so
    // gathers changes made in one go.
    const qint64 since = Fsincelast.isValid() ? Fsincelast.elapsed() : Fminimuminterval;
    Fpending.start(static_cast<int>(std::max<qint64>(0, Fminimuminterval - since)));
}

void TMprisService::sendchanges()
{
    const QVariantMap now = playerproperties();
    QVariantMap changes;
    for (auto it = now.begin(); it != now.end(); ++it)
        if (Fsent.value(it.key()) != it.value())
            changes.insert(it.key(), it.value());
    // A change taken back before the timer fires, such as a pause and resume, sends nothing and
    // does not restart the interval.
    if (changes.isEmpty())
        return;
    Fsent = now;
    QDBusMessage signal =
        QDBusMessage::createSignal(QString::fromLatin1(objectpath), QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    signal << QString::fromLatin1(playerinterface) << changes << QStringList();
    Fbus.send(signal);
    Fsincelast.start();
    ++Fsignals;
}
