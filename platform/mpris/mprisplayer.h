#pragma once
#include "player/playback/engines.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

class QDBusPendingCall;

// An MPRIS player on the session bus, started as its own program. Nothing here waits for the
// player: a picture of it (running, status, position, playlist length, volume) is renewed every
// second by asynchronous calls, and the queries answer from that picture. A player that does
// not answer a round within its time counts as not running until it answers again. Commands are
// sent without waiting. Without the player on the bus, queries answer as for a stopped, empty
// player and commands go nowhere.
class TMprisPlayer : public QObject, public IRemotePlayer {
    Q_OBJECT
public:
    explicit TMprisPlayer(QString executable = "audacious", QString busname = "org.mpris.MediaPlayer2.audacious",
                          QDBusConnection bus = QDBusConnection::sessionBus());

    ~TMprisPlayer() override;

    bool installed() const override;
    bool running() const override { return Fpicture.running; }
    TRemoteStatus status() const override { return Fpicture.status; }
    long long time() const override;
    int listlength() const override { return Fpicture.listlength; }
    int volume() const override { return Fpicture.volume; }
    void setvolume(int volume) override;

    void play() override;
    void pause() override;
    void stop() override;
    void close() override;
    void start(const std::string& url) override;

    // Asks the player afresh at once, besides the round every second; the picture changes when
    // the answers are in. A round still waiting for its answers is not doubled: another one
    // follows it.
    void refresh();
    // Rounds of answers taken into the picture since the start (a round that timed out counts).
    int rounds() const { return Frounds; }

    // The process id of the program that owns the bus name, 0 when none does. Waits for the bus.
    qint64 processid() const;

private:
    struct TPicture {
        bool running = false;
        TRemoteStatus status = TRemoteStatus::stopped;
        long long position = -1;
        int listlength = 0;
        int volume = 0;
        std::string title;
    };
    struct TRound;

    QDBusMessage message(const QString& service, const QString& path, const QString& interface,
                         const QString& method) const;
    void send(const QString& interface, const QString& method);
    void ask(const QDBusMessage& call, TRound* round, std::function<void(const QDBusPendingCall&)> take);
    void finish(TRound* round);

    QString Fexecutable;
    QString Fbusname;
    QDBusConnection Fbus;
    TPicture Fpicture;
    QTimer Fticks;
    // The round under way; its calls are children of the player, so none outlives it.
    std::unique_ptr<TRound> Fround;
    bool Fasking = false;
    bool Fagain = false;
    int Frounds = 0;
};

// The address as the one argument of the player's command line: an address that would read as
// an option (a file named "-x") is written as the same relative path "./-x".
QString startargument(const std::string& url);
