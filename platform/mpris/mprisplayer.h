#pragma once
#include "player/playback/playbackengine.h"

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
class MprisPlayer : public QObject, public IPlaybackEngine, public IRemotePlayer {
    Q_OBJECT
public:
    explicit MprisPlayer(QString executable = "audacious", QString busName = "org.mpris.MediaPlayer2.audacious",
                         QDBusConnection bus = QDBusConnection::sessionBus());

    ~MprisPlayer() override;

    EngineCapabilities capabilities() const override { return {.remotePlayer = true}; }
    // Starts the executable with the address as its one argument (never through a shell, never
    // readable as an option); a running player takes the address over and plays it.
    void play(const std::string& address) override;
    void stop() override;
    // MPRIS's volume, 0 to 1, in percent.
    int volume() const override { return m_picture.volume; }
    void setVolume(int percent) override;
    IRemotePlayer* remotePlayer() override { return this; }

    bool installed() const override;
    bool running() const override { return m_picture.running; }
    RemoteStatus status() const override { return m_picture.status; }
    long long position() const override;
    int listLength() const override { return m_picture.listLength; }
    std::string name() const override { return m_picture.name; }
    void playCurrent() override;
    void pause() override;
    void quit() override;

    // Asks the player afresh at once, besides the round every second; the picture changes when
    // the answers are in. A round still waiting for its answers is not doubled: another one
    // follows it.
    void refresh();
    // Rounds of answers taken into the picture since the start (a round that timed out counts).
    int rounds() const { return m_rounds; }

    // The process id of the program that owns the bus name, 0 when none does. Waits for the bus.
    qint64 processId() const;

private:
    struct Picture {
        bool running = false;
        RemoteStatus status = RemoteStatus::stopped;
        long long position = -1;
        int listLength = 0;
        int volume = 0;
        std::string title;
        std::string name;
    };
    struct Round;

    QDBusMessage message(const QString& service, const QString& path, const QString& interface,
                         const QString& method) const;
    void send(const QString& interface, const QString& method);
    void ask(const QDBusMessage& call, Round* round, std::function<void(const QDBusPendingCall&)> take);
    void finish(Round* round);

    QString m_executable;
    QString m_busName;
    QDBusConnection m_bus;
    Picture m_picture;
    QTimer m_ticks;
    // The round under way; its calls are children of the player, so none outlives it.
    std::unique_ptr<Round> m_round;
    bool m_asking = false;
    bool m_again = false;
    int m_rounds = 0;
};

// The address as the one argument of the player's command line: an address that would read as
// an option (a file named "-x") is written as the same relative path "./-x".
QString startArgument(const std::string& address);
