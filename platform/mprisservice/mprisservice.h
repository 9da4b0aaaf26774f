#pragma once
#include "player/playback/desktopmedia.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <functional>

// The player as an MPRIS media player (org.mpris.MediaPlayer2.<name>) on a bus, so the desktop's
// media keys, sound menu and playerctl drive it. When another program holds the name, the
// service takes <name>.instance<pid>; without a bus there is no service and nothing is said.
// Changes of the player's state are sent as PropertiesChanged: the first at once, later ones
// gathered so that at most one signal goes out per minimuminterval.
class TMprisService : public QObject {
    Q_OBJECT
public:
    static constexpr int defaultminimuminterval = 250;  // milliseconds

    TMprisService(IDesktopMedia& player, QString name = QStringLiteral("tarntvradio"),
                  QDBusConnection bus = QDBusConnection::sessionBus(), int minimuminterval = defaultminimuminterval);
    ~TMprisService() override;
    TMprisService(const TMprisService&) = delete;
    TMprisService& operator=(const TMprisService&) = delete;

    // The name taken on the bus; empty when there is no service.
    const QString& busname() const { return Fbusname; }
    // PropertiesChanged signals sent so far.
    int signalssent() const { return Fsignals; }

    // The Player interface's properties as they are now.
    QVariantMap playerproperties() const;
    IDesktopMedia& player() const { return Fplayer; }
    QDBusConnection& bus() { return Fbus; }

    // Runs a command of the desktop on the player once the call has been answered.
    void later(std::function<void(IDesktopMedia&)> command);

private:
    void changed();
    void sendchanges();

    IDesktopMedia& Fplayer;
    QDBusConnection Fbus;
    QString Fbusname;
    int Fminimuminterval;
    QTimer Fpending;
    QElapsedTimer Fsincelast;
    QVariantMap Fsent;
    int Fsignals = 0;
};
