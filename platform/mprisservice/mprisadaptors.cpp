/*
 * Passes the desktop's calls on the two MPRIS interfaces to the player behind the service. Reads
 * of changing properties ask for a fresh mediastate() each time and answer within the call, so
 * nothing is cached here. Commands are queued through the service's later() and run after the slot
 * has returned, so a client that reads a property right after a command may still get the old
 * value.
 */
#include "platform/mprisservice/mprisadaptors.h"

#include "platform/mprisservice/mprisproperties.h"
#include "platform/mprisservice/mprisservice.h"

#include <QDBusConnection>

#include <algorithm>
#include <cmath>

TMprisRootAdaptor::TMprisRootAdaptor(TMprisService* service) : QDBusAbstractAdaptor(service), Fservice(service) {}

QString TMprisRootAdaptor::identity() const
{
    return QStringLiteral("Tarnby's Duririva RO raz Evere Player");
}

QString TMprisRootAdaptor::desktopentry() const
{
    // The installed desktop file, tarntvradio.desktop.
    return QStringLiteral("tarntvradio");
}

QStringList TMprisRootAdaptor::supportedurischemes() const
{
    // The same two schemes stand in OpenUri's error text, while acceptsuri() makes the decision,
    // so the three have to agree.
    return {QStringLiteral("http"), QStringLiteral("https")};
}

QStringList TMprisRootAdaptor::supportedmimetypes() const
{
    return {};
}

void TMprisRootAdaptor::Raise()
{
    Fservice->later([](IDesktopMedia& player) { player.raise(); });
}

void TMprisRootAdaptor::Quit()
{
    Fservice->later([](IDesktopMedia& player) { player.quit(); });
}

TMprisPlayerAdaptor::TMprisPlayerAdaptor(TMprisService* service) : QDBusAbstractAdaptor(service), Fservice(service)
{
    // PropertiesChanged is sent by the service itself, gathered.
    setAutoRelaySignals(false);
}

QString TMprisPlayerAdaptor::playbackstatus() const
{
    return mprisplaybackstatus(Fservice->player().mediastate().status);
}

QVariantMap TMprisPlayerAdaptor::metadata() const
{
    return mprismetadata(Fservice->player().mediastate());
}

double TMprisPlayerAdaptor::volume() const
{
    return mprisvolume(Fservice->player().mediastate());
}

void TMprisPlayerAdaptor::setvolume(double volume)
{
    // Limited before the conversion to percent: 0.456 gives 46, 1.7 gives 100 and -0.2 gives 0.
    // NaN and the infinities give 0; std::clamp would pass NaN through, and std::lround has no
    // defined result for it.
    const int percent = std::isfinite(volume) ? static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * 100)) : 0;
    Fservice->later([percent](IDesktopMedia& player) { player.setvolume(percent); });
}

bool TMprisPlayerAdaptor::cangonext() const
{
    return Fservice->player().mediastate().cangonext;
}

bool TMprisPlayerAdaptor::cangoprevious() const
{
    return Fservice->player().mediastate().cangoprevious;
}

void TMprisPlayerAdaptor::Play()
{
    Fservice->later([](IDesktopMedia& player) { player.play(); });
}

void TMprisPlayerAdaptor::Pause()
{
    Fservice->later([](IDesktopMedia& player) { player.pause(); });
}

void TMprisPlayerAdaptor::PlayPause()
{
    Fservice->later([](IDesktopMedia& player) { player.playpause(); });
}

void TMprisPlayerAdaptor::Stop()
{
    Fservice->later([](IDesktopMedia& player) { player.stop(); });
}

void TMprisPlayerAdaptor::Next()
{
    Fservice->later([](IDesktopMedia& player) { player.next(); });
}

void TMprisPlayerAdaptor::Previous()
{
    Fservice->later([](IDesktopMedia& player) { player.previous(); });
}

// A live stream cannot seek (CanSeek is false): MPRIS asks a player that cannot to do nothing.
void TMprisPlayerAdaptor::Seek(qlonglong) {}

void TMprisPlayerAdaptor::SetPosition(const QDBusObjectPath&, qlonglong) {}

void TMprisPlayerAdaptor::OpenUri(const QString& uri, const QDBusMessage& message)
{
    const std::string address = uri.trimmed().toStdString();
    if (!Fservice->player().acceptsuri(address)) {
        // Keeps Qt from sending its own empty reply when the slot returns, so the error below is
        // the one answer to the call.
        message.setDelayedReply(true);
        Fservice->bus().send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
                                                      QStringLiteral("Only http and https addresses play: ") + uri));
        return;
    }
    // The address is captured by value because the command runs after this slot's locals are gone.
    Fservice->later([address](IDesktopMedia& player) { player.openuri(address); });
}
