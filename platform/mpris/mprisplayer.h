#pragma once
#include "player/playback/engines.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariant>

#include <string>

// An MPRIS player on the session bus, started as its own program. Queries wait for the answer
// (a bounded time); commands are sent without waiting. Without the player on the bus, queries
// answer as for a stopped, empty player and commands go nowhere.
class TMprisPlayer : public IRemotePlayer {
public:
    explicit TMprisPlayer(QString executable = "audacious", QString busname = "org.mpris.MediaPlayer2.audacious",
                          QDBusConnection bus = QDBusConnection::sessionBus());

    bool installed() const override;
    bool running() const override;
    TRemoteStatus status() const override;
    long long time() const override;
    int listlength() const override;
    int volume() const override;
    void setvolume(int volume) override;

    void play() override;
    void pause() override;
    void stop() override;
    void close() override;
    void start(const std::string& url) override;

    // The process id of the program that owns the bus name, 0 when none does.
    qint64 processid() const;

private:
    QDBusMessage message(const QString& path, const QString& interface, const QString& method) const;
    QDBusMessage ask(QDBusMessage call) const;
    void send(const QString& interface, const QString& method) const;
    QVariant playerproperty(const QString& name) const;
    bool ownsaudaciousinterface() const;

    QString Fexecutable;
    QString Fbusname;
    QDBusConnection Fbus;
};

// The address as the one argument of the player's command line: an address that would read as
// an option (a file named "-x") is written as the same relative path "./-x".
QString startargument(const std::string& url);
