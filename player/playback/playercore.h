#pragma once
#include "common/clock.h"
#include "player/catalogue/stationlist.h"
#include "player/catalogue/stationtable.h"
#include "player/playback/enginerouting.h"
#include "player/playback/enginetable.h"
#include "player/playback/httpdownload.h"
#include "player/playback/noticedisplay.h"
#include "player/playback/nowplayinglisteners.h"
#include "player/playback/playbackengine.h"
#include "player/playback/reconnectpolicy.h"
#include "player/playback/remotebox.h"
#include "player/playback/timerport.h"
#include "player/playback/videopanel.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The engines handed to the core, by their names in the engine table; an engine that could not
// be made is left out. The core never owns any of them.
using EngineSet = std::map<std::string, IPlaybackEngine*, std::less<>>;

// What the core works with besides the engines.
struct PlayerCorePorts {
    INoticeDisplay& notices;
    IRemoteBox& remoteBox;
    IVideoPanel& panel;
    // The ticks of the remote player's time display.
    ITimer& remoteTime;
    HttpDownloads& downloads;
    // The waits before an embedded engine connects again by itself, and the time they count in.
    IDelayTimer& retryTimer;
    const IClock& clock;
};

// The player's core: owns what plays (station, engine, status, volume) and tells its listeners;
// chooses the engine by the routing table, performs the stop step, drives the remote player's
// control box and downloads playlists. The engines' one consumer: their events come here and fan
// out to the listeners from here. The remote player is the first engine that has IRemotePlayer.
class PlayerCore {
public:
    PlayerCore(PlayerCorePorts ports, const EngineSet& engines, const StationTable& table, const StationList& list);
    ~PlayerCore();
    PlayerCore(const PlayerCore&) = delete;
    PlayerCore& operator=(const PlayerCore&) = delete;

    // Listeners are told of every change from then on; one that goes before the core removes
    // itself first.
    void addListener(INowPlayingListener& listener) { m_listeners.add(listener); }
    void removeListener(INowPlayingListener& listener) { m_listeners.remove(listener); }
    const TNowPlaying& nowPlaying() const { return m_now; }

    // Start-up, early: looks for the remote player; its controls disabled, its time emptied.
    void detectRemotePlayer();
    // Start-up, after the settings are read: the notices of missing engines (unless silenced),
    // the first engine that draws video shown, and a remote player found running.
    void startEngines(SilencedNotices& silenced);
    // Shut-down: each embedded engine stopped (each followed by a 5 ms delay), the remote player
    // stopped and asked to quit when its box shows. The engines may be destroyed afterwards; the
    // core no longer touches them.
    void shutdown();

    // Engines that come after the window has shown (loaded as modules). From awaitEngines until
    // enginesArrived, a station or address asked for waits, the last one asked for replacing an
    // earlier one (the stop step drops it), and onWaiting is told, so the engines can be loaded
    // at once. When they are in, the caller runs detectRemotePlayer and startEngines, then
    // playWaiting.
    void awaitEngines();
    bool enginesReady() const { return !m_awaiting; }
    void enginesArrived(const EngineSet& engines);
    void playWaiting();
    std::function<void()> onWaiting;

    bool enginePresent(std::string_view name) const;
    // The engines the routing may choose now.
    AvailableEngines availableEngines() const;
    bool remotePlayerInstalled() const { return m_remoteInstalled; }
    const std::string& playingName() const { return m_now.station; }

    // Plays station index (1-based), from the list's commands or the station menus.
    void playStation(int index);
    // Plays a station named outside the list (a command line), whatever the list shows.
    void playNamedStation(int index);
    // The stop step: stops whatever plays; a paused remote player is left alone.
    void stopPlayback();
    // A typed address, already trimmed and not empty (the caller performs the stop step first).
    void playAddress(const std::string& address);
    // The station's playlist downloaded and its first entry played where firstEntryRoute says
    // (the choice is offered only for playlist stations).
    void playFirstPlaylistEntry(int index);

    // What a route does. The engine plays the address, with the engine's message when it is
    // missing: an embedded engine takes over from the others and is given the stream a playlist
    // names; the remote player takes over from the embedded engines with its box.
    void playIn(std::string_view engine, const std::string& address);
    // The playlist's download started; once it has come (unless the user chose again), its first
    // entry plays in the engine.
    void playPlaylistEntry(std::string_view engine, const std::string& playlistAddress);

    // The remote player's control box.
    void enableRemoteControls(bool enabled);
    void remotePlayClick();
    void remoteStopClick();
    // The box's volume slider moved (0 to 255).
    void remoteVolumeMoved(int position);
    void remoteTimeTick();
    int remoteMissingTicks() const { return m_remoteMissing; }
    // The chosen volume in percent of full amplitude, for the engine in use (the remote player's
    // slider follows) and kept for the next one while nothing plays.
    void setVolumePercent(int percent);

    // Escape in the main window: every download in progress ends quietly; a playlist's, like an
    // engine still connecting, with the stop step ("Stopped").
    void cancelDownload();

private:
    struct EngineSlot {
        const EngineRow* row;
        IPlaybackEngine* engine;
    };

    void takeEngines(const EngineSet& engines);
    void connectEngines(bool connect);
    EngineSlot* findSlot(std::string_view name);
    // The remote player's engine and controls; null when there is none.
    EngineSlot* remoteSlot();
    IRemotePlayer* remotePlayer();

    // True when the request has to wait for the engines (it is kept to run then).
    bool waitForEngines(std::function<void()> request);
    bool playableStation(int index) const;
    void playStationIfPlayable(int index, bool whateverTheList);
    // The checks and first steps every station play shares: the station, or null when there is
    // nothing to play (with the message for an empty address).
    const StationRecord* beginStation(int index, bool whateverTheList = false);
    // A station's route; the video panel shows unless the remote player takes it.
    void playStationRoute(const Route& route, const std::string& address);
    void playRoute(const Route& route, const std::string& address);
    void playInEmbedded(EngineSlot& slot, const std::string& source);
    void playInRemotePlayer(EngineSlot& slot, const std::string& address);
    void leaveRemotePlayer();
    // The embedded engine in use: its volume is the chosen one from now on.
    void keepEngineVolume();
    void showComponentNotice(const EngineRow& row, SilencedNotices& silenced);
    // Raises a remote volume below the floor to it and shows it on the slider.
    void raiseRemoteVolume();
    // The remote player running at start-up takes the panel's place with its box.
    void showRunningRemote();
    // The remote player's first answers came after start-up: as if it had been found then,
    // unless an engine has been chosen meanwhile.
    void remoteFirstAnswers();

    // The engines' events.
    void engineBuffering(int percent);
    // An embedded engine's playback ended by itself: finished, failed, or to be connected again.
    void engineEnded(std::string_view engine, const EngineEnd& end);
    // A title from an engine counts only while that engine is the one in use.
    void engineTitle(std::string_view from, const std::string& bytes);
    void engineStreamName(std::string_view from, const std::string& bytes);
    // The wait before connecting again is over.
    void retryTimeout();

    // The state's setters; each tells the listeners when something changed (the status always).
    void setStatus(std::string text, PlaybackPhase phase);
    // A typed address has neither name nor index.
    void setPlayingStation(std::string name, int index, std::string address);
    void setTitle(std::string text);
    void setEngine(std::string_view engine);
    void setVolumeShown(int percent);
    // The stream to give an embedded engine for an address, handed to play at once or when its
    // playlists have come; never when there is none (the reason goes in the status line) or the
    // user chose again meanwhile.
    void streamFor(const std::string& source, std::string_view engine, std::function<void(const std::string&)> play);
    void playStream(EngineSlot& slot, const std::string& stream);
    // The core's one download: a newer one, or the stop step, cancels the one in progress; then
    // is called only for the download still current.
    void startDownload(const std::string& url, std::int64_t maxBytes, std::function<void(HttpResult)> then);
    void cancelCoreDownload();
    // Sound runs in an embedded engine.
    void soundRuns();
    // The user's choice for an embedded engine starts: what it plays is what a reconnect plays.
    void startChoice(std::string_view engine, const std::string& address);

    // In the order of the engine table.
    std::vector<EngineSlot> m_engines;
    INoticeDisplay& m_notices;
    IRemoteBox& m_remoteBox;
    IVideoPanel& m_panel;
    ITimer& m_remoteTime;
    HttpDownloads& m_downloads;
    const StationTable& m_table;
    const StationList& m_list;

    bool m_remoteInstalled = false;
    TNowPlaying m_now;
    TNowPlayingListeners m_listeners;
    int m_remoteMissing = 0;
    bool m_shutdown = false;
    bool m_engineChosen = false;  // an engine was given something to play
    bool m_awaiting = false;
    std::function<void()> m_waiting;

    TReconnectPolicy m_reconnect;
    IDelayTimer& m_retryTimer;
    // What the embedded engine in use was given, to connect again to; no engine: nothing.
    std::string m_retryEngine;
    std::string m_retryAddress;
    // Counts the user's choices (each stop step): a download that returns after a newer choice
    // plays nothing.
    unsigned m_choice = 0;
    // The download of the core's playlist in progress, 0 when none.
    std::uint64_t m_download = 0;
};
