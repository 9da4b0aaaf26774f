#include "platform/mpris/mprisplayer.h"

#include <QDBusConnectionInterface>
#include <QDBusVariant>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace {

const QString mprispath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString mprisroot = QStringLiteral("org.mpris.MediaPlayer2");
const QString mprisplayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
// Audacious's own interface has the playlist length that MPRIS lacks.
const QString audaciousname = QStringLiteral("org.atheme.audacious");
const QString audaciouspath = QStringLiteral("/org/atheme/audacious");

// A player that hangs must not hold the window for long.
constexpr int querytimeoutms = 2000;

}  // namespace

QString startargument(const std::string& url)
{
    const QString argument = QString::fromStdString(url);
    return argument.startsWith('-') ? "./" + argument : argument;
}

TMprisPlayer::TMprisPlayer(QString executable, QString busname, QDBusConnection bus)
    : Fexecutable(std::move(executable)), Fbusname(std::move(busname)), Fbus(std::move(bus))
{}

bool TMprisPlayer::installed() const
{
    return !QStandardPaths::findExecutable(Fexecutable).isEmpty();
}

bool TMprisPlayer::running() const
{
    return Fbus.isConnected() && Fbus.interface()->isServiceRegistered(Fbusname);
}

TRemoteStatus TMprisPlayer::status() const
{
    const QString status = playerproperty("PlaybackStatus").toString();
    if (status == "Playing")
        return TRemoteStatus::playing;
    if (status == "Paused")
        return TRemoteStatus::paused;
    return TRemoteStatus::stopped;
}

long long TMprisPlayer::time() const
{
    if (status() == TRemoteStatus::stopped)
        return -1;
    bool ok = false;
    const qlonglong microseconds = playerproperty("Position").toLongLong(&ok);
    return ok ? microseconds / 1000 : -1;
}

int TMprisPlayer::listlength() const
{
    if (ownsaudaciousinterface()) {
        const QDBusMessage reply =
            ask(QDBusMessage::createMethodCall(audaciousname, audaciouspath, audaciousname, QStringLiteral("Length")));
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            return reply.arguments().first().toInt();
        return 0;
    }
    // Plain MPRIS only tells whether there is something to play.
    return playerproperty("CanPlay").toBool() ? 1 : 0;
}

int TMprisPlayer::volume() const
{
    bool ok = false;
    const double volume = playerproperty("Volume").toDouble(&ok);
    return ok ? static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * 255)) : 0;
}

void TMprisPlayer::setvolume(int volume)
{
    QDBusMessage call = message(mprispath, properties, "Set");
    call << mprisplayer << QString("Volume") << QVariant::fromValue(QDBusVariant(std::clamp(volume, 0, 255) / 255.0));
    Fbus.send(call);
}

void TMprisPlayer::play()
{
    send(mprisplayer, "Play");
}

// MPRIS's Pause leaves a paused player paused; a paused player is resumed instead.
void TMprisPlayer::pause()
{
    send(mprisplayer, status() == TRemoteStatus::paused ? "Play" : "Pause");
}

void TMprisPlayer::stop()
{
    send(mprisplayer, "Stop");
}

void TMprisPlayer::close()
{
    send(mprisroot, "Quit");
}

void TMprisPlayer::start(const std::string& url)
{
    const QString program = QStandardPaths::findExecutable(Fexecutable);
    if (!program.isEmpty())
        QProcess::startDetached(program, {startargument(url)});
}

qint64 TMprisPlayer::processid() const
{
    if (!running())
        return 0;
    return Fbus.interface()->servicePid(Fbusname).value();
}

QDBusMessage TMprisPlayer::message(const QString& path, const QString& interface, const QString& method) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(Fbusname, path, interface, method);
    // Only a player started by us is talked to; the bus must not start one.
    call.setAutoStartService(false);
    return call;
}

QDBusMessage TMprisPlayer::ask(QDBusMessage call) const
{
    call.setAutoStartService(false);
    return Fbus.call(call, QDBus::Block, querytimeoutms);
}

void TMprisPlayer::send(const QString& interface, const QString& method) const
{
    Fbus.send(message(mprispath, interface, method));
}

QVariant TMprisPlayer::playerproperty(const QString& name) const
{
    QDBusMessage call = message(mprispath, properties, "Get");
    call << mprisplayer << name;
    const QDBusMessage reply = ask(call);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
}

// The Audacious interface is used only when the same program owns it and the player's name.
bool TMprisPlayer::ownsaudaciousinterface() const
{
    if (!running())
        return false;
    const QString owner = Fbus.interface()->serviceOwner(Fbusname).value();
    return !owner.isEmpty() && Fbus.interface()->serviceOwner(audaciousname).value() == owner;
}
