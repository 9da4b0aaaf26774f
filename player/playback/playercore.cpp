/*
 * Routes a chosen station or address to one of several playback engines and keeps the now-playing
 * record, m_now, that listeners are told about. A play request stops what runs, is held back while
 * engines are awaited, then goes through a route to playIn, which splits into embedded engines and
 * the remote player. Embedded engines get a stream resolved from any playlist and are played again
 * by timer when they drop; the remote player gets the address itself and is followed by polling.
 * Engine events, download answers and timer ticks come back through callbacks, which check the
 * shutdown flag, the engine's name or the choice counter so that late ones change nothing. The
 * engine calls have an order: awaitEngines, enginesArrived, then detectRemotePlayer and
 * startEngines, and shutdown at the end.
 */
#include "player/playback/playercore.h"

#include "common/text.h"
#include "player/catalogue/stationtexts.h"
#include "player/playback/nowplayingname.h"
#include "player/playback/playbacktexts.h"
#include "player/playback/plsplaylist.h"
#include "player/playback/remotetime.h"
#include "player/playback/streamresolution.h"
#include "player/playback/streamtitle.h"

#include <algorithm>
#include <utility>

namespace {
// The first play of a run lifts a quiet embedded engine to this volume (in percent), which the
// engines that follow are given; the remote player never starts quieter than it.
constexpr int volumeFloor = 95;
// Ticks without a remote player that the time display tolerates.
constexpr int remoteMissingLimit = 3;
// Each embedded engine gets this long to settle after its stop at shut-down.
constexpr int engineCloseDelay = 5;
// The remote player's volume slider.
constexpr int sliderMax = 255;

// Half the divisor is added before the integer division, so the result is rounded to the nearest
// percent: position 242 gives (24200 + 127) / 255 = 95.
int sliderPercent(int position)
{
    return (position * 100 + sliderMax / 2) / sliderMax;
}

// Inverse of sliderPercent, also rounded: 95 percent gives (24225 + 50) / 100 = 242. One percent
// spans about 2.55 positions, so a percent from 0 to 100 comes back unchanged after a trip through
// the slider.
int sliderPosition(int percent)
{
    return (percent * sliderMax + 50) / 100;
}
}

PlayerCore::PlayerCore(PlayerCorePorts ports, const EngineSet& engines, const StationTable& table,
                       const StationList& list)
    : m_notices(ports.notices), m_remoteBox(ports.remoteBox), m_panel(ports.panel), m_remoteTime(ports.remoteTime),
      m_downloads(ports.downloads), m_table(table), m_list(list), m_reconnect(ports.clock),
      m_retryTimer(ports.retryTimer)
{
    // The slots must exist before connectEngines, which hooks its callbacks into the engines held
    // in m_engines.
    takeEngines(engines);
    connectEngines(true);
    m_retryTimer.ontimeout = [this] { retryTimeout(); };
}

PlayerCore::~PlayerCore()
{
    // The timer, the downloads and the engines hold callbacks that capture this, so each is
    // unhooked or cancelled before the members go.
    m_retryTimer.ontimeout = nullptr;
    m_retryTimer.stop();
    cancelCoreDownload();
    connectEngines(false);
}

// Rebuilds m_engines from scratch, which makes every EngineSlot pointer obtained earlier invalid.
// Names that are not in the table and null engines are left out, so a slot's row and engine can be
// used without a check.
void PlayerCore::takeEngines(const EngineSet& engines)
{
    m_engines.clear();
    // Only the table's engines are known; the table also gives their order.
    for (const EngineRow& row : engineTable())
        if (const auto engine = engines.find(row.name); engine != engines.end() && engine->second)
            m_engines.push_back({&row, engine->second});
}

// The callbacks capture the name from the engine table, not the slot, because slots are replaced
// when engines arrive anew. The name lets the handlers tell an engine in use from one that was
// replaced.
void PlayerCore::connectEngines(bool connect)
{
    for (EngineSlot& slot : m_engines) {
        IPlaybackEngine& engine = *slot.engine;
        const std::string_view name = slot.row->name;
        if (!connect) {
            engine.onBuffering = nullptr;
            engine.onEnded = nullptr;
            engine.onTitle = nullptr;
            engine.onStreamName = nullptr;
            // Connecting does not set this callback again; startEngines does so when the remote
            // player is not yet running.
            if (IRemotePlayer* remote = engine.remotePlayer())
                remote->onFirstAnswers = nullptr;
            continue;
        }
        engine.onBuffering = [this](int percent) { engineBuffering(percent); };
        engine.onEnded = [this, name](const EngineEnd& end) { engineEnded(name, end); };
        engine.onTitle = [this, name](const std::string& title) { engineTitle(name, title); };
        engine.onStreamName = [this, name](const std::string& streamName) { engineStreamName(name, streamName); };
    }
}

// The pointer leads into m_engines and holds only until takeEngines or shutdown changes that list.
// Null means the engine is not present, or the name is empty because nothing plays.
PlayerCore::EngineSlot* PlayerCore::findSlot(std::string_view name)
{
    const auto slot = std::ranges::find(m_engines, name, [](const EngineSlot& each) { return each.row->name; });
    return slot == m_engines.end() ? nullptr : &*slot;
}

PlayerCore::EngineSlot* PlayerCore::remoteSlot()
{
    const auto slot =
        std::ranges::find_if(m_engines, [](const EngineSlot& each) { return each.engine->remotePlayer() != nullptr; });
    return slot == m_engines.end() ? nullptr : &*slot;
}

IRemotePlayer* PlayerCore::remotePlayer()
{
    EngineSlot* slot = remoteSlot();
    return slot ? slot->engine->remotePlayer() : nullptr;
}

bool PlayerCore::enginePresent(std::string_view name) const
{
    return std::ranges::any_of(m_engines, [name](const EngineSlot& slot) { return slot.row->name == name; });
}

// An embedded engine counts as available by being present, while the remote player must also have
// been found installed by detectRemotePlayer. Routing depends on this set, so detection has to
// come before the first play.
AvailableEngines PlayerCore::availableEngines() const
{
    AvailableEngines available;
    for (const EngineSlot& slot : m_engines)
        if (!slot.engine->remotePlayer() || m_remoteInstalled)
            available.emplace(slot.row->name);
    return available;
}

// From here on, play requests are stored by waitForEngines instead of being carried out, until
// enginesArrived clears the flag.
void PlayerCore::awaitEngines()
{
    m_awaiting = true;
    // No remote player is known to run until its engine is in.
    m_remoteBox.setboxvisible(false);
}

void PlayerCore::enginesArrived(const EngineSet& engines)
{
    if (m_shutdown || !m_awaiting)
        return;
    // The old engines are unhooked while they are still in m_engines; after takeEngines they could
    // no longer be reached from here and would keep callbacks into this object.
    connectEngines(false);
    takeEngines(engines);
    connectEngines(true);
    m_awaiting = false;
}

// Returns true when the request was stored, and the caller must then return without playing. There
// is one place to wait, so the latest request wins: station 5 and then station 7 chosen while
// waiting leaves only 7.
bool PlayerCore::waitForEngines(std::function<void()> request)
{
    if (!m_awaiting) {
        // Asked for with the engines in (while their notices are up): what still waits is older.
        m_waiting = nullptr;
        return false;
    }
    m_waiting = std::move(request);
    if (onWaiting)
        onWaiting();
    return true;
}

void PlayerCore::playWaiting()
{
    // The request is moved out before it runs because it calls the play method again, which passes
    // through waitForEngines and clears m_waiting. Run from the member, the function would be
    // destroyed during its own call.
    std::function<void()> request = std::move(m_waiting);
    m_waiting = nullptr;
    if (request && !m_shutdown && !m_awaiting)
        request();
}

// Sets the flag that availableEngines and playInRemotePlayer go by. The controls start disabled
// and are enabled by remoteTimeTick once the remote player reports a position.
void PlayerCore::detectRemotePlayer()
{
    const IRemotePlayer* remote = remotePlayer();
    m_remoteInstalled = remote && remote->installed();
    enableRemoteControls(false);
}

// Shows a notice for each table engine that is absent, then settles what is visible at the start.
// The silenced set is both read and added to, so the caller can keep the user's answers.
void PlayerCore::startEngines(SilencedNotices& silenced)
{
    for (const EngineRow& row : engineTable())
        if (!enginePresent(row.name))
            showComponentNotice(row, silenced);
    // The first engine that draws video shows in the panel.
    bool shown = false;
    for (EngineSlot& slot : m_engines) {
        if (!slot.engine->capabilities().drawsVideo)
            continue;
        // True for the first video engine and false for those after it, so that one at most is
        // visible in the shared panel.
        slot.engine->setVisible(!shown);
        shown = true;
    }
    // A remote player that already runs takes over the display at once. Otherwise its box stays
    // hidden and the first answer from it is awaited, since it may prove to be running later.
    if (IRemotePlayer* remote = remotePlayer(); remote && remote->running()) {
        showRunningRemote();
    } else {
        m_remoteBox.setboxvisible(false);
        if (remote)
            remote->onFirstAnswers = [this] { remoteFirstAnswers(); };
    }
}

void PlayerCore::showRunningRemote()
{
    raiseRemoteVolume();
    for (EngineSlot& slot : m_engines)
        if (slot.engine->capabilities().drawsVideo)
            slot.engine->setVisible(false);
    m_remoteBox.setboxvisible(true);
}

// Acts once, as the callback is removed first. If playIn has already been reached, the display
// belongs to that choice and a remote player found late must not hide it.
void PlayerCore::remoteFirstAnswers()
{
    IRemotePlayer* remote = remotePlayer();
    if (!remote)
        return;
    remote->onFirstAnswers = nullptr;
    if (!m_shutdown && !m_engineChosen && remote->running())
        showRunningRemote();
}

void PlayerCore::shutdown()
{
    if (m_shutdown)
        return;
    // Set before anything is stopped, so that callbacks raised by the steps below find it and
    // return. It also makes a second call do nothing.
    m_shutdown = true;
    m_reconnect.stopped();
    m_retryTimer.stop();
    // Unhooked before the stops, so that an engine's report of its own end does not start a
    // reconnect or change the status.
    connectEngines(false);
    for (EngineSlot& slot : m_engines) {
        if (IRemotePlayer* remote = slot.engine->remotePlayer()) {
            // A remote player whose box is hidden was not in use here and is left running.
            if (m_remoteBox.boxvisible() && remote->running()) {
                slot.engine->stop();
                remote->quit();
            }
            continue;
        }
        slot.engine->stop();
        m_panel.settle(engineCloseDelay);
    }
    m_remoteTime.stop();
    m_waiting = nullptr;
    // A download still waiting must not play anything once the engines are gone, nor the
    // catalogue update report into a window that closes.
    m_downloads.cancelAll();
    m_download = 0;
    // The slots go only after every engine was stopped. The empty engine name then tells
    // listeners, in setEngine, that nothing plays.
    m_engines.clear();
    setEngine({});
}

void PlayerCore::showComponentNotice(const EngineRow& row, SilencedNotices& silenced)
{
    if (row.requiredNotice.empty() || silenced.contains(row.name))
        return;
    const TNoticeAnswer answer =
        m_notices.showcomponentnotice(std::string(row.requiredNotice), std::string(row.downloadUrl));
    // The close box leaves the check box unheeded.
    if (answer.ok && answer.nomore && !row.silenceSetting.empty())
        silenced.emplace(row.name);
}

// Station indexes count from 1, so count() itself is a valid index and 0 is not a station.
bool PlayerCore::playableStation(int index) const
{
    return !m_table.empty() && m_list.rowCount() > 0 && index >= 1 && index <= m_table.count();
}

// Returns null when nothing may be played, and the caller must then stop. The checks come before
// stopPlayback, so a station without a URL leaves the current one playing.
const StationRecord* PlayerCore::beginStation(int index, bool whateverTheList)
{
    // The list's commands play only while the list shows stations; a named station plays when
    // it is in the catalogue.
    const bool inCatalogue = index >= 1 && index <= m_table.count();
    if (!(whateverTheList ? inCatalogue : playableStation(index)))
        return nullptr;
    const StationRecord& station = m_table.station(index);
    if (trimmed(station.streamUrl.text()).empty()) {
        m_notices.showmessage(std::string(nostreamurltext));
        return nullptr;
    }
    // Must come before the status and the station are set, as it writes its own "Stopped" status,
    // which would replace "Connecting".
    stopPlayback();
    setStatus(std::string(connectingtext), PlaybackPhase::starting);
    setPlayingStation(fullText(m_table, index, TextField::name), index, {});
    return &station;
}

void PlayerCore::playStation(int index)
{
    playStationIfPlayable(index, false);
}

void PlayerCore::playNamedStation(int index)
{
    playStationIfPlayable(index, true);
}

// The stored request repeats this whole method, so the index is checked and the route chosen again
// with the engines that have arrived by then.
void PlayerCore::playStationIfPlayable(int index, bool whateverTheList)
{
    if (waitForEngines([this, index, whateverTheList] { playStationIfPlayable(index, whateverTheList); }))
        return;
    const StationRecord* station = beginStation(index, whateverTheList);
    if (!station)
        return;
    const std::string address = station->streamUrl.text();
    playStationRoute(routeAddress({.address = address, .station = true, .mp3Pro = station->isMp3Pro()},
                                  availableEngines()),
                     address);
}

// Takes the route from firstEntryRoute instead of letting routeAddress choose one by the address
// and the engines available.
void PlayerCore::playFirstPlaylistEntry(int index)
{
    if (waitForEngines([this, index] { playFirstPlaylistEntry(index); }))
        return;
    const StationRecord* station = beginStation(index);
    if (!station)
        return;
    playStationRoute(firstEntryRoute(), station->streamUrl.text());
}

void PlayerCore::playStationRoute(const Route& route, const std::string& address)
{
    // An embedded engine shows in the video panel, which the remote player may have hidden.
    const EngineRow* row = findEngine(route.engine);
    if (!row || !row->capabilities.remotePlayer)
        m_panel.setpanelvisible(true);
    playRoute(route, address);
}

void PlayerCore::playAddress(const std::string& address)
{
    if (waitForEngines([this, address] { playAddress(address); }))
        return;
    setStatus(std::string(connectingtext), PlaybackPhase::starting);
    // A bare address has no catalogue entry: the name is empty, the index is 0 and the address
    // itself identifies what plays.
    setPlayingStation({}, 0, address);
    playRoute(routeAddress({.address = address}, availableEngines()), address);
}

void PlayerCore::playRoute(const Route& route, const std::string& address)
{
    switch (route.kind) {
    case RouteKind::play: playIn(route.engine, address); break;
    case RouteKind::firstPlaylistEntry: playPlaylistEntry(route.engine, address); break;
    }
}

void PlayerCore::stopPlayback()
{
    // The stop step also drops a station still waiting for the engines.
    m_waiting = nullptr;
    // Makes playlist answers still on their way stale. A request begun at choice 4 finds 5 here
    // when it returns, and streamFor drops it.
    ++m_choice;
    cancelCoreDownload();
    m_reconnect.stopped();
    m_retryTimer.stop();
    m_retryEngine.clear();
    // Has to run before setEngine clears the engine name below, since it looks up the engine in
    // use by that name.
    keepEngineVolume();
    for (EngineSlot& slot : m_engines) {
        if (IRemotePlayer* remote = slot.engine->remotePlayer()) {
            if (m_remoteBox.boxvisible() && remote->playing())
                slot.engine->stop();
        } else {
            slot.engine->stop();
        }
    }
    // setEngine comes before setStatus because it does not notify when no engine was set;
    // setStatus notifies in either case, so listeners still learn of the stop.
    setEngine({});
    setStatus(std::string(stoppedtext), PlaybackPhase::stopped);
}

void PlayerCore::keepEngineVolume()
{
    // What the engine in use plays at, also when changed outside the player (the sound server's
    // mixer), is what the next one plays at.
    EngineSlot* slot = findSlot(m_now.engine);
    if (slot && !slot->engine->remotePlayer())
        setVolumeShown(slot->engine->volume());
}

// Quits the remote player, not just its playback, when an embedded engine takes over. A hidden box
// means it is not in use here, and then nothing is touched.
void PlayerCore::leaveRemotePlayer()
{
    if (!m_remoteBox.boxvisible())
        return;
    if (EngineSlot* slot = remoteSlot(); slot && slot->engine->remotePlayer()->running()) {
        slot->engine->stop();
        slot->engine->remotePlayer()->quit();
    }
    m_remoteBox.setboxvisible(false);
    m_remoteTime.stop();
}

void PlayerCore::playIn(std::string_view engine, const std::string& address)
{
    // Set even if the engine turns out to be missing; from now on remoteFirstAnswers leaves the
    // display alone.
    m_engineChosen = true;
    EngineSlot* slot = findSlot(engine);
    if (!slot) {
        // Nothing will play: the status line says why instead of connecting for good.
        const EngineRow* row = findEngine(engine);
        const std::string message = row ? std::string(row->missingMessage) : std::string();
        if (!message.empty())
            m_notices.showmessage(message);
        setStatus(message, PlaybackPhase::stopped);
        return;
    }
    if (slot->engine->remotePlayer())
        playInRemotePlayer(*slot, address);
    else
        playInEmbedded(*slot, address);
}

// Clears the stage first: the other embedded engines are stopped and hidden and the remote player
// is left. The stream may come later, after a playlist download, so the callback looks the slot up
// again by name instead of keeping the reference.
void PlayerCore::playInEmbedded(EngineSlot& slot, const std::string& source)
{
    IPlaybackEngine& engine = *slot.engine;
    const std::string_view name = slot.row->name;
    for (EngineSlot& other : m_engines) {
        if (&other == &slot || other.engine->remotePlayer())
            continue;
        other.engine->stop();
        if (other.engine->capabilities().drawsVideo)
            other.engine->setVisible(false);
    }
    leaveRemotePlayer();
    engine.setVisible(true);
    streamFor(source, name, [this, name](const std::string& stream) {
        // The engines may have arrived anew while the playlist came.
        if (EngineSlot* current = findSlot(name))
            playStream(*current, stream);
    });
}

void PlayerCore::playStream(EngineSlot& slot, const std::string& stream)
{
    IPlaybackEngine& engine = *slot.engine;
    const std::string_view name = slot.row->name;
    // The chosen volume carries over from engine to engine; the first play of the run takes the
    // engine's own, raised to the floor.
    keepEngineVolume();
    // A negative m_now.volume means that none has been set yet. A first engine at 40 is then
    // raised to 95 and one at 100 stays at 100, while a volume of 30 already chosen is used as it
    // is, without the floor.
    const int volume = m_now.volume >= 0 ? m_now.volume : std::max(engine.volume(), volumeFloor);
    engine.setVolume(volume);
    engine.play(stream);
    startChoice(name, stream);
    setVolumeShown(volume);
    // Set before setEngine, so that its notification about a new engine already carries the
    // starting phase.
    m_now.phase = PlaybackPhase::starting;
    setEngine(name);
}

// Raises the remote player to the floor if it is below it and brings the slider into line: 60
// becomes 95, slider position 242. The shown volume changes only if the remote player is the
// engine in use, so finding it running does not alter the volume kept for others.
void PlayerCore::raiseRemoteVolume()
{
    EngineSlot* slot = remoteSlot();
    if (!slot)
        return;
    int volume = slot->engine->volume();
    if (volume < volumeFloor) {
        slot->engine->setVolume(volumeFloor);
        volume = volumeFloor;
    }
    m_remoteBox.setvolumeslider(sliderPosition(volume));
    if (m_now.engine == slot->row->name)
        setVolumeShown(volume);
}

void PlayerCore::playInRemotePlayer(EngineSlot& slot, const std::string& address)
{
    if (!m_remoteInstalled)
        return;
    // The remote player is never connected again by the player.
    m_reconnect.stopped();
    m_retryTimer.stop();
    m_retryEngine.clear();
    m_now.phase = PlaybackPhase::starting;
    // Comes before raiseRemoteVolume, which updates the shown volume only for the engine named
    // here.
    setEngine(slot.row->name);
    for (EngineSlot& other : m_engines) {
        if (other.engine->remotePlayer())
            continue;
        other.engine->stop();
        m_panel.setpanelvisible(false);
    }
    m_remoteBox.setboxvisible(true);
    enableRemoteControls(false);
    if (slot.engine->remotePlayer()->running())
        raiseRemoteVolume();
    setStatus({}, PlaybackPhase::starting);
    m_remoteTime.start();
    // The count starts anew with each play, giving a remote player that is still starting its full
    // number of ticks before remoteTimeTick gives up.
    m_remoteMissing = 0;
    slot.engine->play(address);
}

// Downloads the playlist and hands its first entry to playIn. The engine name is copied into the
// callback because the view passed in need not outlive this call.
void PlayerCore::playPlaylistEntry(std::string_view engine, const std::string& playlistAddress)
{
    setStatus(std::string(loadingplstext), PlaybackPhase::starting);
    startDownload(playlistAddress, 0, [this, engine = std::string(engine), playlistAddress](const HttpResult& result) {
        setStatus({}, result.ok ? PlaybackPhase::starting : PlaybackPhase::stopped);
        if (!result.ok) {
            m_notices.showerror(result.error);
            return;
        }
        if (const auto entry = plsfirstentry(result.body, playlistAddress))
            playIn(engine, *entry);
    });
}

// Holds one download at a time for the core: a new one cancels the one before. Other downloads in
// m_downloads go on.
void PlayerCore::startDownload(const std::string& url, std::int64_t maxBytes, std::function<void(HttpResult)> then)
{
    cancelCoreDownload();
    const std::uint64_t download = m_downloads.start(
        url,
        [this, then = std::move(then)](HttpResult result) {
            // Cleared before the continuation runs, because that may start another download and
            // store its id here; clearing afterwards would lose the new id.
            m_download = 0;
            if (!m_shutdown)
                then(std::move(result));
        },
        maxBytes);
    m_download = download;
}

void PlayerCore::cancelCoreDownload()
{
    // The exchange sets the id to 0 before cancel is entered, so the same download is not
    // cancelled twice.
    if (m_download != 0)
        m_downloads.cancel(std::exchange(m_download, 0));
}

void PlayerCore::engineBuffering(int percent)
{
    // Running sound is tested first, so it can end the "Reconnecting" line, while lower
    // percentages are kept from overwriting it. Otherwise a known percentage such as 40 shows as
    // "Buffering: 40%".
    if (percent >= playbackRuns)
        soundRuns();
    else if (m_reconnect.reconnecting())  // the line says so until sound runs again
        return;
    else if (percent == bufferingUnknown)
        setStatus(std::string(bufferingtext), PlaybackPhase::starting);
    else
        setStatus(std::string(bufferingprefix) + std::to_string(percent) + "%", PlaybackPhase::starting);
}

void PlayerCore::soundRuns()
{
    m_reconnect.playing();
    setStatus(std::string(playingprefix) + nowPlayingName(m_now), PlaybackPhase::playing);
}

// Resolves the source to a stream address and calls play with it, fetching playlists through
// startDownload with a size limit. The choice counter is taken now and compared when the answer
// comes. On an error play is not called; the engine is named and the status shows the error.
void PlayerCore::streamFor(const std::string& source, std::string_view engine,
                           std::function<void(const std::string&)> play)
{
    // No engine reads every kind of playlist, nor keeps to the player's limits: each is given the
    // stream the playlist names.
    const unsigned choice = m_choice;
    resolveStream(
        source,
        [this](const std::string& url, std::function<void(HttpResult)> done) {
            startDownload(url, maxplaylistdownload, std::move(done));
        },
        [this, choice, engine = std::string(engine), play = std::move(play)](const TStreamChoice& stream) {
            if (m_shutdown || choice != m_choice)
                return;  // the user chose again while the playlist came
            if (!stream.error.empty()) {
                setEngine(engine);
                setStatus(std::string(errorprefix) + stream.error, PlaybackPhase::stopped);
                return;
            }
            play(stream.address);
        });
}

// Records what retryTimeout will play again. The address is the resolved stream, so a reconnect
// does not download the playlist once more.
void PlayerCore::startChoice(std::string_view engine, const std::string& address)
{
    m_reconnect.started();
    m_retryTimer.stop();
    m_retryEngine = engine;
    m_retryAddress = address;
}

void PlayerCore::engineEnded(std::string_view engine, const EngineEnd& end)
{
    // An engine that has been replaced says nothing about what plays now.
    if (m_shutdown || m_retryEngine.empty() || engine != m_retryEngine)
        return;
    const TEndDecision decision = m_reconnect.ended(end);
    switch (decision.action) {
    case TEndAction::ignore: break;
    case TEndAction::finished: setStatus(std::string(finishedtext), PlaybackPhase::stopped); break;
    case TEndAction::failed: setStatus(std::string(errorprefix) + decision.error, PlaybackPhase::stopped); break;
    case TEndAction::reconnect:
        setStatus(std::string(reconnectingtext), PlaybackPhase::starting);
        // The wait is given in seconds and the timer takes milliseconds: 2 becomes 2000. The phase
        // stays starting meanwhile, so a volume change still reaches the engine.
        m_retryTimer.start(decision.waitseconds * 1000);
        break;
    }
}

// Plays straight on the engine instead of going through playStream: startChoice would call
// m_reconnect.started() as if the user had chosen anew. The reconnecting check drops a tick that
// comes after a stop or after sound has returned.
void PlayerCore::retryTimeout()
{
    if (m_shutdown || !m_reconnect.reconnecting())
        return;
    if (EngineSlot* slot = findSlot(m_retryEngine))
        slot->engine->play(m_retryAddress);
}

// Blanks the time label in both directions, so an old time does not stay beside controls whose
// state has changed.
void PlayerCore::enableRemoteControls(bool enabled)
{
    m_remoteBox.setcontrolsenabled(enabled);
    m_remoteBox.settimelabel({});
}

// Does nothing with an empty list or while playing. A paused player is sent pause() instead of
// playCurrent().
void PlayerCore::remotePlayClick()
{
    IRemotePlayer* remote = remotePlayer();
    if (!remote || remote->listLength() <= 0)
        return;
    switch (remote->status()) {
    case RemoteStatus::stopped: remote->playCurrent(); break;
    case RemoteStatus::paused: remote->pause(); break;
    case RemoteStatus::playing: break;
    }
}

// Leaves the status line alone; remoteTimeTick sees that the player has stopped and updates it.
void PlayerCore::remoteStopClick()
{
    if (EngineSlot* slot = remoteSlot())
        slot->engine->stop();
}

// Moves are ignored while the window or the box is hidden, so setting the slider at such a time
// does not change the remote player's volume. Position 128 becomes 50 percent.
void PlayerCore::remoteVolumeMoved(int position)
{
    EngineSlot* slot = remoteSlot();
    if (!slot || !m_remoteBox.mainwindowvisible() || !m_remoteBox.boxvisible())
        return;
    const int percent = sliderPercent(position);
    slot->engine->setVolume(percent);
    if (m_now.engine == slot->row->name)
        setVolumeShown(percent);
}

void PlayerCore::setVolumePercent(int percent)
{
    percent = std::clamp(percent, 0, 100);
    // Nothing plays: the volume is kept for the next engine.
    EngineSlot* slot = m_now.phase == PlaybackPhase::stopped ? nullptr : findSlot(m_now.engine);
    if (!slot) {
        setVolumeShown(percent);
        return;
    }
    slot->engine->setVolume(percent);
    // Keeps the slider in step with the new volume. If the move comes back through
    // remoteVolumeMoved it yields the same percent, for example 50 to position 128 and back to 50.
    if (slot->engine->remotePlayer())
        m_remoteBox.setvolumeslider(sliderPosition(percent));
    setVolumeShown(percent);
}

// Polls the remote player for the label, the controls and the status. While it runs with its box
// hidden, a tick changes nothing and does not count as missing.
void PlayerCore::remoteTimeTick()
{
    IRemotePlayer* remote = remotePlayer();
    const bool running = remote && remote->running();
    if (m_remoteBox.boxvisible() && running) {
        m_remoteMissing = 0;
        m_remoteBox.setPlayerName(remote->name());
        const long long position = remote->position();
        // The remote player stopped after it played (its own controls, the end of its list): the
        // status line says so too.
        const bool played = m_now.phase == PlaybackPhase::playing && m_now.engine == remoteSlot()->row->name;
        // A position of -1 means that nothing plays. The status follows only if this player was
        // shown as playing, so "Connecting" or an empty line during the start is not replaced.
        if (position == -1) {
            m_remoteBox.settimelabel(std::string(notplayingtext));
            if (played)
                setStatus(std::string(notplayingtext), PlaybackPhase::stopped);
            return;
        }
        // Called only on the change from disabled to enabled, as enableRemoteControls also blanks
        // the time label, which is filled again below.
        if (!m_remoteBox.controlsenabled())
            enableRemoteControls(true);
        // A paused player matches neither branch, so its "Playing" line stays.
        if (remote->playing())
            setStatus(std::string(playingprefix) + nowPlayingName(m_now), PlaybackPhase::playing);
        else if (played && remote->status() == RemoteStatus::stopped)
            setStatus(std::string(notplayingtext), PlaybackPhase::stopped);
        m_remoteBox.settimelabel(formatremotetime(position));
        return;
    }
    if (running)
        return;
    // Three ticks without the player are counted and the fourth gives up, stopping the timer and
    // clearing the engine. A tick that finds it running with its box shown sets the count back to
    // 0.
    if (m_remoteMissing >= remoteMissingLimit) {
        enableRemoteControls(false);
        m_remoteTime.stop();
        setEngine({});
        setStatus({}, PlaybackPhase::stopped);
    } else {
        ++m_remoteMissing;
    }
}

// Cancels the other downloads too, not just the core's playlist, but playback stops only if a
// playlist was being fetched or an engine was still starting. An engine waiting to reconnect is
// left to go on.
void PlayerCore::cancelDownload()
{
    // Quietly: a cancelled download is no failure to report.
    const bool playlist = m_download != 0;
    m_downloads.cancelAll();
    m_download = 0;
    // An engine still connecting is stopped too: nothing plays yet that the user would lose.
    if (playlist || (m_now.phase == PlaybackPhase::starting && !m_now.engine.empty() && !m_reconnect.reconnecting()))
        stopPlayback();
}

// Notifies on every call, even with an unchanged text, unlike the setters below. Callers rely on
// it to report a phase change when the text stays the same.
void PlayerCore::setStatus(std::string text, PlaybackPhase phase)
{
    m_now.status = std::move(text);
    m_now.phase = phase;
    m_listeners.notify(m_now, {.status = true});
}

// Returns early only if the station is the same and no title is held; choosing the same station
// again with an old title still clears that title and notifies.
void PlayerCore::setPlayingStation(std::string name, int index, std::string address)
{
    if (name == m_now.station && index == m_now.index && address == m_now.address && m_now.title.empty() &&
        m_now.streamname.empty())
        return;
    m_now.station = std::move(name);
    m_now.index = index;
    m_now.address = std::move(address);
    // A title belongs to the stream it came with.
    m_now.title.clear();
    m_now.streamname.clear();
    m_listeners.notify(m_now, {.station = true, .title = true});
}

// A title from an engine other than the one in m_now is dropped, so a stopped engine cannot label
// what plays now.
void PlayerCore::engineTitle(std::string_view from, const std::string& bytes)
{
    if (from == m_now.engine)
        setTitle(streamtitletext(bytes));
}

void PlayerCore::engineStreamName(std::string_view from, const std::string& bytes)
{
    if (from != m_now.engine)
        return;
    std::string text = streamtitletext(bytes);
    if (text == m_now.streamname)
        return;
    m_now.streamname = std::move(text);
    m_listeners.notify(m_now, {.title = true});
}

void PlayerCore::setTitle(std::string text)
{
    if (text == m_now.title)
        return;
    m_now.title = std::move(text);
    m_listeners.notify(m_now, {.title = true});
}

// The phase and the titles are brought into line before the single notification, so listeners do
// not see a new engine with the old engine's title. The same name again changes nothing, not even
// the phase.
void PlayerCore::setEngine(std::string_view engine)
{
    if (engine == m_now.engine)
        return;
    m_now.engine = engine;
    TNowPlayingChanges changes{.engine = true};
    // Nothing plays without an engine.
    if (engine.empty())
        m_now.phase = PlaybackPhase::stopped;
    // A title is the engine's that told it: nothing playing, or another engine, has none yet.
    if (!m_now.title.empty() || !m_now.streamname.empty()) {
        m_now.title.clear();
        m_now.streamname.clear();
        changes.title = true;
    }
    m_listeners.notify(m_now, changes);
}

// Records the volume and tells listeners, without touching an engine; callers set the engine's
// volume themselves. The check for an equal value spares listeners repeated reports.
void PlayerCore::setVolumeShown(int percent)
{
    if (percent == m_now.volume)
        return;
    m_now.volume = percent;
    m_listeners.notify(m_now, {.volume = true});
}
