#pragma once
#include "common/clock.h"
#include "player/catalogue/stationlist.h"
#include "player/catalogue/stationtable.h"
#include "player/playback/engines.h"
#include "player/playback/httpdownload.h"
#include "player/playback/noticedisplay.h"
#include "player/playback/nowplayinglisteners.h"
#include "player/playback/reconnectpolicy.h"
#include "player/playback/remotebox.h"
#include "player/playback/timerport.h"
#include "player/playback/videopanel.h"

#include <functional>
#include <optional>
#include <string>

// The two settings that silence the "Component required" notices.
struct TNoticeSettings {
    bool noramsg = false;
    bool nompmsg = false;
};

// The engine whose "Component required" notice is shown.
enum class TMissingEngine { media, real };

// What the core works with. The embedded engines are null when they could not be created; the
// core never owns any of them.
struct TPlayerCorePorts {
    IMediaEngine* media = nullptr;
    IRealEngine* real = nullptr;
    IRemotePlayer& remote;
    INoticeDisplay& notices;
    IRemoteBox& remotebox;
    IVideoPanel& panel;
    ITimer& watime;
    THttpDownloads& downloads;
    // The waits before an embedded engine connects again by itself, and the time they count in.
    IDelayTimer& retrytimer;
    const IClock& clock;
};

// The player's core: owns what plays (station, engine, status, volume) and tells its listeners;
// chooses the engine, performs the stop step, drives the remote player's control box and
// downloads playlists. The engines' one consumer: their events come here and fan out to the
// listeners from here.
class TPlayerCore {
public:
    TPlayerCore(TPlayerCorePorts ports, const TStationTable& table, const TStationList& list);
    ~TPlayerCore();
    TPlayerCore(const TPlayerCore&) = delete;
    TPlayerCore& operator=(const TPlayerCore&) = delete;

    // Listeners are told of every change from then on; one that goes before the core removes
    // itself first.
    void addlistener(INowPlayingListener& listener) { Flisteners.add(listener); }
    void removelistener(INowPlayingListener& listener) { Flisteners.remove(listener); }
    const TNowPlaying& nowplaying() const { return Fnow; }

    // Start-up, early: looks for the remote player; its controls disabled, its time emptied.
    void detectwinamp();
    // Start-up, after the settings are read: the engines' presence with their notices, which
    // engine shows, and a remote player found running.
    void startengines(TNoticeSettings& notices);
    // Shut-down: the first engine closed and the second stopped (each followed by a 5 ms
    // delay), the remote player stopped and closed when its box shows. The engines may be
    // destroyed afterwards; the core no longer touches them.
    void shutdown();

    // Engines that come after the window has shown (loaded as modules). From awaitengines until
    // enginesarrived, a station or address asked for waits, the last one asked for replacing an
    // earlier one (the stop step drops it), and onwaiting is told, so the engines can be loaded
    // at once. When they are in, the caller runs detectwinamp and startengines, then playwaiting.
    void awaitengines();
    bool enginesready() const { return !Fawaiting; }
    // The engines, each null that could not be made; remote stands in for a missing one too.
    void enginesarrived(IMediaEngine* media, IRealEngine* real, IRemotePlayer& remote);
    void playwaiting();
    std::function<void()> onwaiting;

    bool mppresent() const { return Fmedia != nullptr; }
    bool rapresent() const { return Freal != nullptr; }
    bool wainstalled() const { return Fwainstalled; }
    const std::string& playingname() const { return Fnow.station; }

    // The "Component required" notice for a missing engine.
    void myshowmessage(TMissingEngine engine, TNoticeSettings& notices);

    // Plays station index (1-based), from the list's commands or the station menus.
    void playfile(int index);
    // The stop step: stops whatever plays; a paused remote player is left alone.
    void stopClick();
    // The dispatch for a typed address, already trimmed and not empty (the caller performs the
    // stop step first).
    void playaddress(const std::string& address);
    // "Play in Windows Media Player": the first entry of the station's playlist, downloaded,
    // plays in the first engine (the item is offered only for playlist stations).
    void PlayinWindowsMediaPlayer1Click(int index);

    // The engines' operations, as the dispatch uses them.
    void playMediaPlayer(const std::string& source);
    void playRealAudio(const std::string& source, bool video);
    void playwinamp(const std::string& address);
    void trytoplayplsinwm(const std::string& source);

    // The engines' buffering events.
    void mpBuffering(bool start);
    void raBuffering(int percent);
    // An embedded engine's playback ended by itself: finished, failed, or to be connected again.
    void engineended(TPlaybackEngine engine, const TEngineEnd& end);
    // The wait before connecting again is over.
    void retrytimeout();

    // The "WinAmp Control" box.
    void enablewacontrols(bool enabled);
    void winampplay();
    void wastopbuttonClick();
    void volChange(int position);
    // The volume of the engine in use, in percent (the remote player's slider follows).
    void setvolumepercent(int percent);
    void watimeTimer();
    int wamissing() const { return Fwamissing; }

    // Escape in the main window: a download in progress is cut short.
    void canceldownload();

private:
    void listentoengines();
    // True when the request has to wait for the engines (it is kept to run then).
    bool waitforengines(std::function<void()> request);
    bool playablestation(int index) const;
    // The checks and first steps every station play shares: the station, or null when there is
    // nothing to play (with the message for an empty address).
    const TStationRec* beginstation(int index);
    void leavewinamp();
    // Raises a remote volume below 242 to 242 and shows it on the slider.
    void raiseremotevolume();
    // The remote player running at start-up takes the panel's place with its box.
    void showrunningremote();
    // The remote player's first answers came after start-up: as if it had been found then,
    // unless an engine has been chosen meanwhile.
    void remotefirstanswers();

    // The state's setters; each tells the listeners when something changed (the status always).
    void setstatus(std::string text);
    void setplayingstation(std::string name, int index);
    // A title from an engine counts only while that engine is the one in use.
    void enginetitle(TPlaybackEngine from, const std::string& bytes);
    void settitle(std::string text);
    void enginestreamname(TPlaybackEngine from, const std::string& bytes);
    void connectengines(bool connect);
    void setengine(TPlaybackEngine engine);
    void setvolume(int percent);
    // The stream to give an embedded engine for an address; nothing (with the reason in the
    // status line) when there is none, or the user chose again meanwhile.
    std::optional<std::string> streamfor(const std::string& source, TPlaybackEngine engine);
    // Sound runs in an embedded engine.
    void soundruns();
    // The user's choice for an embedded engine starts: what it plays is what a reconnect plays.
    void startchoice(TPlaybackEngine engine, const std::string& address);

    IMediaEngine* Fmedia;
    IRealEngine* Freal;
    IRemotePlayer* Fremote;
    INoticeDisplay& Fnotices;
    IRemoteBox& Fremotebox;
    IVideoPanel& Fpanel;
    ITimer& Fwatime;
    THttpDownloads& Fdownloads;
    const TStationTable& Ftable;
    const TStationList& Flist;

    bool Fwainstalled = false;
    TNowPlaying Fnow;
    TNowPlayingListeners Flisteners;
    bool Fmpfirstplay = true;
    bool Frafirstplay = true;
    int Fwamissing = 0;
    bool Fshutdown = false;
    bool Fenginechosen = false;  // an engine was given something to play
    bool Fawaiting = false;
    std::function<void()> Fwaiting;

    TReconnectPolicy Freconnect;
    IDelayTimer& Fretrytimer;
    // What the embedded engine in use was given, to connect again to.
    TPlaybackEngine Fretryengine = TPlaybackEngine::none;
    std::string Fretryaddress;
    // Counts the user's choices (each stop step): a download that returns after a newer choice
    // plays nothing.
    unsigned Fchoice = 0;
};
