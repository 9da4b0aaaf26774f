// The session's playback and recorder coupling, over fakes of their ports.
#include "player/app/playersession.h"
#include "player/playback/enginetable.h"
#include "tests/support/calllog.h"
#include "tests/support/fakeclock.h"
#include "tests/support/fakefolders.h"
#include "tests/support/fakehttprequests.h"
#include "tests/support/fakenoticedisplay.h"
#include "tests/support/fakenowplayinglistener.h"
#include "tests/support/fakeplaybackengine.h"
#include "tests/support/fakeplayerwindow.h"
#include "tests/support/fakeprogramlauncher.h"
#include "tests/support/fakerecorderchannel.h"
#include "tests/support/fakeremotebox.h"
#include "tests/support/fakesettingsstore.h"
#include "tests/support/fakestartuptimer.h"
#include "tests/support/fakestatusdisplay.h"
#include "tests/support/faketimer.h"
#include "tests/support/fakevideopanel.h"
#include "tests/support/fakewindowlink.h"
#include "tests/support/memorycataloguefiles.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {
// An engine that says in the log when it goes.
class CountedEngine final : public FakeEngine {
public:
    CountedEngine(std::string name, TLog& log) : FakeEngine(std::move(name), log) {}
    // Goes to the same log as the engine's calls, so a test can compare when it was stopped with
    // when it was destroyed.
    ~CountedEngine() override { m_log.push_back(m_name + ".gone"); }
};

// Stands in for two ports at once, the station player and the run report, and just notes what it
// is told.
class StationPlayer final : public IStationPlayer, public IRunReport {
public:
    void playStation(int index) override { played.push_back(index); }
    void wakeWithStation(int index) override { woken.push_back(index); }
    void tell(const std::string& message) override { told.push_back(message); }

    std::vector<int> played;
    std::vector<int> woken;
    std::vector<std::string> told;
};

struct SessionRig {
    // Declared first and so destroyed last: the fakes and the engines write to it, the engines
    // even from their destructors.
    TLog log;
    TFakeSettingsStore store;
    TMemoryFiles files;
    TFakeFolders folders;
    FakeHttpRequests http{log};
    TFakeClock clock;
    TFakeStatusDisplay status{log};
    TFakeNoticeDisplay notices{log};
    TFakeRemoteBox remoteBox;
    TFakeVideoPanel panel{log};
    TFakeNowPlayingListener view;
    TFakeTimer remoteTime;
    TFakeDelayTimer retryTimer;
    TFakeTimer rampTicks;
    TFakeDelayTimer sleepWait;
    // The engines the maker can make, and those it was asked for.
    std::set<std::string, std::less<>> makeable{"mpv", "gstreamer"};
    std::vector<std::string> asked;
    // Plain pointers to engines the session owns. They may be used only until playback lets its
    // engines go.
    std::map<std::string, FakeEngine*, std::less<>> made;
    // Declared last so that it is destroyed first, while the fakes it works with and the log are
    // still there.
    PlayerSession session{{store, files, folders}, {"/opt/tarn/", false, "/home/u/.local/share"}};

    // With enginesLater false, startPlayback() makes the engines itself; with true they wait for
    // loadEngines(). The maker captures this rig, so the rig must stay where it is while the
    // session can call it.
    SessionPlaybackPorts playbackPorts(bool enginesLater)
    {
        return {http,
                clock,
                status,
                notices,
                remoteBox,
                panel,
                view,
                remoteTime,
                retryTimer,
                rampTicks,
                sleepWait,
                [this](std::string_view engine) -> std::unique_ptr<IPlaybackEngine> {
                    // Noted before the check, so that names the maker turns down are in the list
                    // as well.
                    asked.emplace_back(engine);
                    if (!makeable.contains(engine))
                        return nullptr;
                    auto engineMade = std::make_unique<CountedEngine>(std::string(engine), log);
                    made[std::string(engine)] = engineMade.get();
                    return engineMade;
                },
                enginesLater,
                [] {}};
    }
    bool logged(const std::string& line) const { return std::ranges::find(log, line) != log.end(); }
};

// Expected names are taken from the table itself, so a new row does not call for a change in these
// tests.
std::vector<std::string> tableNames()
{
    std::vector<std::string> names;
    for (const EngineRow& row : engineTable())
        names.emplace_back(row.name);
    return names;
}

TEST(SessionPlayback, MakesOneEngineForEachRowOfTheTableAndLeavesOutThoseThatCannotBeMade)
{
    SessionRig rig;
    rig.session.startPlayback(rig.playbackPorts(false));
    // Each row is asked for once and in table order. A null from the maker just leaves that engine
    // out, and the engines still count as ready.
    EXPECT_EQ(rig.asked, tableNames());
    EXPECT_TRUE(rig.session.core().enginesReady());
    rig.session.core().playIn("mpv", "http://radio.test/live");
    EXPECT_TRUE(rig.logged("mpv.play http://radio.test/live"));
    EXPECT_FALSE(rig.view.seen.empty());  // the window's view is told what plays
}

TEST(SessionPlayback, EnginesLeftForLaterAreMadeOnceWhenAskedFor)
{
    SessionRig rig;
    SessionPlayback& playback = rig.session.startPlayback(rig.playbackPorts(true));
    EXPECT_TRUE(rig.asked.empty());
    EXPECT_FALSE(rig.session.core().enginesReady());
    // True means this call made the engines. The second call below returns false and asks the
    // maker for nothing more.
    EXPECT_TRUE(playback.loadEngines());
    EXPECT_EQ(rig.asked, tableNames());
    EXPECT_TRUE(rig.session.core().enginesReady());
    EXPECT_FALSE(playback.loadEngines());
    EXPECT_EQ(rig.asked.size(), tableNames().size());
}

TEST(SessionPlayback, TheEndStopsPlaybackThenLetsTheEnginesGo)
{
    SessionRig rig;
    rig.session.startPlayback(rig.playbackPorts(false));
    rig.session.core().playIn("mpv", "http://radio.test/live");
    rig.session.shutdownPlayback();
    const auto stopped = std::ranges::find(rig.log, "mpv.stop");
    const auto gone = std::ranges::find(rig.log, "mpv.gone");
    // Both lines must be found before their places are compared: a missing one would give end(),
    // and the comparison would say nothing about the order.
    ASSERT_NE(stopped, rig.log.end());
    ASSERT_NE(gone, rig.log.end());
    EXPECT_LT(stopped, gone);
    // The engine that was not playing is let go as well.
    EXPECT_TRUE(rig.logged("gstreamer.gone"));
    // The engines are already gone by now; after this call the session no longer counts as
    // playing.
    rig.session.endPlayback();
    EXPECT_FALSE(rig.session.playing());
}

TEST(SessionPlayback, AWakeUpRisesFromSilenceOnTheRampsTicks)
{
    SessionRig rig;
    CountedEngine* mpv = nullptr;
    SessionPlaybackPorts ports = rig.playbackPorts(false);
    // Replaces the rig's maker with one that makes mpv alone and keeps a pointer to it, so that
    // its volume can be read while the session owns it.
    ports.makeEngine = [&](std::string_view engine) -> std::unique_ptr<IPlaybackEngine> {
        if (engine != "mpv")
            return nullptr;
        auto made = std::make_unique<CountedEngine>("mpv", rig.log);
        mpv = made.get();
        return made;
    };
    SessionPlayback& playback = rig.session.startPlayback(std::move(ports));
    // Fails here, before the pointer is used, if the engine table has no mpv row.
    ASSERT_NE(mpv, nullptr);
    rig.session.core().playIn("mpv", "http://radio.test/live");
    playback.startWakeUpRamp();
    // The ramp sets its starting level at once, before the first tick, so the wake-up does not
    // begin with a burst of full volume.
    EXPECT_EQ(mpv->vol, 0);
    EXPECT_TRUE(rig.rampTicks.running);
    // The fake timer does not fire by itself, so the ticks are given by hand. The last of them
    // reaches exactly 100 and stops the timer.
    for (int tick = 0; tick < rampSeconds; ++tick)
        playback.rampTick();
    EXPECT_EQ(mpv->vol, 100);
    EXPECT_FALSE(rig.rampTicks.running);
}

TEST(SessionPlayback, TheSleepTimerWaitsItsMinutesAndIsOffUntilChosen)
{
    SessionRig rig;
    SessionPlayback& playback = rig.session.startPlayback(rig.playbackPorts(false));
    EXPECT_EQ(playback.sleepMinutes(), 0);
    playback.rampTick();  // no ramp yet: nothing happens
    playback.stopAfter(15);
    EXPECT_EQ(playback.sleepMinutes(), 15);
    ASSERT_FALSE(rig.sleepWait.waits.empty());
    // Checks just that a wait was started; its exact length is tested with the sleep timer itself.
    EXPECT_GT(rig.sleepWait.waits.back(), 0);
    // Zero minutes means off: it stops the wait that is running.
    playback.stopAfter(0);
    EXPECT_EQ(playback.sleepMinutes(), 0);
    EXPECT_FALSE(rig.sleepWait.running);
}

TEST(SessionPlayback, ThePlaybackSettingsAreReadFromTheStore)
{
    SessionRig rig;
    rig.store.values = {{"UpdateServer", "updates.test:8080"}, {"RemotePlayer", "clementine"}};
    const PlaybackSettings& read = rig.session.readPlaybackSettings();
    EXPECT_EQ(read.updateServer, "updates.test:8080");
    EXPECT_EQ(read.remotePlayer, "clementine");
    // The session keeps what it read, so the same values are there without the reference returned
    // above.
    EXPECT_EQ(rig.session.playbackSettings().updateServer, "updates.test:8080");
}

struct CouplingRig {
    TFakePlayerWindow window;
    StationPlayer player;
    TFakeWindowLink link;
    TFakeProgramLauncher launcher;
    FakeRecorderChannel channel;
    // The timers the session made, in order: the coupling's start-up timer, then the command
    // run's, with what each calls when it runs out.
    std::vector<TFakeStartupTimer*> timers;
    std::vector<std::function<void()>> ticks;

    SessionCouplingPorts ports()
    {
        return {window,
                player,
                player,
                link,
                launcher,
                channel,
                [](std::string_view name) { return std::string(name); },
                [this](std::function<void()> onTick) -> std::unique_ptr<IStartupTimer> {
                    // The session owns the timer. Its pointer and its callback are stored at the
                    // same index, so ticks[1] is what timers[1] would call.
                    auto timer = std::make_unique<TFakeStartupTimer>();
                    timers.push_back(timer.get());
                    ticks.push_back(std::move(onTick));
                    return timer;
                }};
    }
};

TEST(SessionCoupling, ACommandLinePlaysTheStationItNamesThroughTheWindow)
{
    SessionRig rig;
    rig.session.stations().append().name.setText("One");
    rig.session.stations().append().name.setText("Two");
    CouplingRig coupling;
    rig.session.startCoupling(coupling.ports());
    ASSERT_TRUE(rig.session.coupled());
    // Both timers are made when the coupling starts, before a command is run.
    ASSERT_EQ(coupling.timers.size(), 2U);

    std::vector<RunOutcome> outcomes;
    rig.session.commandRun().start({"Two"}, [&](const HandOverAnswer& answer) { outcomes.push_back(answer.outcome); });
    // Stations are counted from one, so "Two", the second appended, is station 2. The outcome is
    // there as soon as start() returns, with no tick needed.
    EXPECT_EQ(coupling.player.played, std::vector<int>{2});
    EXPECT_EQ(outcomes, std::vector<RunOutcome>{RunOutcome::done});

    rig.session.endCoupling();
    EXPECT_FALSE(rig.session.coupled());
}

TEST(SessionCoupling, ARecordingEndsWhenTheSessionsRecordingTimerRunsOut)
{
    SessionRig rig;
    rig.session.stations().append().name.setText("Jazz");
    CouplingRig coupling;
    coupling.channel.recorderRunning = true;
    // The recorder's reply, queued beforehand for the hand-over that the recording makes.
    coupling.channel.answers.push_back(HandOverAnswer{RunOutcome::done, {}});
    rig.session.startCoupling(coupling.ports());
    bool over = false;
    // The words have the same form as the end of a schedule's crontab line. The first callback
    // takes the answer to the command, the second is called when the recording is over.
    rig.session.commandRun().start(
        {"RECORD", "5", "Jazz"}, [](const HandOverAnswer&) {}, [&] { over = true; });
    ASSERT_TRUE(coupling.timers[1]->running);
    EXPECT_FALSE(over);
    // Stands for the timer running out, without waiting. Until this call the recording has to go
    // on.
    coupling.ticks[1]();
    EXPECT_TRUE(over);
}

TEST(SessionCoupling, WhileLinkedTheRecorderHearsTheStationAndEachTitle)
{
    SessionRig rig;
    rig.session.startPlayback(rig.playbackPorts(false));
    CouplingRig coupling;
    // The coupling starts unlinked. Setting the link later takes effect without a restart, so its
    // state has to be looked at when a title arrives and not just once at the start.
    coupling.window.link = false;
    coupling.channel.recorderRunning = true;
    rig.session.startCoupling(coupling.ports());
    rig.session.core().playIn("mpv", "http://radio.test/live");
    FakeEngine& engine = *rig.made.at("mpv");
    // The engine's callbacks were set by the session; calling them plays the part of an engine
    // that reports something from its stream.
    engine.onStreamName("Jazz FM");
    engine.onTitle("First song");
    EXPECT_TRUE(coupling.channel.handed.empty());  // not linked: the recorder hears nothing

    coupling.window.link = true;
    engine.onTitle("Second song");
    ASSERT_FALSE(coupling.channel.handed.empty());
    // The station name came while unlinked and is not sent again by the engine, yet it goes out
    // with this title, so the session must have kept it.
    EXPECT_EQ(coupling.channel.handed.back(),
              (std::vector<std::string>{"--station", "Jazz FM", "--title", "Second song"}));
    // The coupling goes before playback: nothing is told after it.
    rig.session.endCoupling();
    // Playback is still running, so the engine and its callbacks are still there. The count stays
    // at the one hand-over made for the second song.
    engine.onTitle("Third song");
    EXPECT_EQ(coupling.channel.handed.size(), 1U);
}
}  // namespace
