/*
 * Checks how the player's window and the separate recorder program are kept together: launching
 * the recorder, placing its window below the player's, raising and minimising it along with the
 * player, and ending it on exit. startup() looks up the recorder on disk, launches it if the
 * conditions allow and arms a timer whose ticks dock the window once it appears. The link mark is
 * read again at later calls, so tests flip it between them. The fakes record launches, moves,
 * timer intervals and end requests, which the assertions then read.
 */
#include "player/shell/coupling.h"

#include "tests/support/fakeplayerwindow.h"
#include "tests/support/fakeprogramlauncher.h"
#include "tests/support/fakerecorderchannel.h"
#include "tests/support/fakestartuptimer.h"
#include "tests/support/fakewindowlink.h"

#include <gtest/gtest.h>

namespace {

const std::string recorderpath = "/opt/tarn/zededirarerovidor";

class Coupling : public testing::Test {
protected:
    // The disk check reads recorderondisk when it is called, so that flag decides whether the next
    // startup() finds the recorder.
    RecorderSearch search() const
    {
        return {"/opt/tarn/", "", "",
                [this](const std::string& file) { return recorderondisk && file == recorderpath; },
                [](const std::string&) { return false; }};
    }

    void startup(bool recordingRun = false) { coupling.startup(search(), recordingRun); }

    TFakePlayerWindow window;
    TFakeWindowLink link;
    TFakeProgramLauncher launcher;
    TFakeStartupTimer timer;
    FakeRecorderChannel channel;
    // Declared after the fakes it is built from, because members are constructed in declaration
    // order and destroyed in reverse.
    RecorderCoupling coupling{window, link, launcher, timer, channel};
    bool recorderondisk = true;
};

TEST_F(Coupling, LinkedStartsTheRecorderWithoutArgumentsAndDocksIt)
{
    startup();
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, recorderpath);
    EXPECT_TRUE(launcher.starts[0].arguments.empty());
    EXPECT_EQ(timer.intervals, std::vector<std::int64_t>{1500});
    const WindowId recorder = link.open(recorderTitle);
    coupling.dockTimerElapsed();
    // The fake player window is at left 100, top 50, 700 wide and 520 high, so left is 100 + 700 -
    // 460 = 340 and top is 50 + 520 = 570.
    EXPECT_EQ(link.windows[recorder].left, 340);
    EXPECT_EQ(link.windows[recorder].top, 570);
    EXPECT_FALSE(timer.running);
}

TEST_F(Coupling, WhoStartsTheRecorderAtTheFirstShowing)
{
    const struct {
        bool linked;
        bool recordingRun;
        bool running;
        bool onDisk;
        std::size_t launches;
    } cases[] = {
        {true, false, false, true, 1},
        // A recording run starts it itself, when it knows the recorder is wanted.
        {true, true, false, true, 0},
        {false, false, false, true, 0},
        // One that runs already is only docked.
        {true, false, true, true, 0},
        {true, false, false, false, 0},
    };
    for (const auto& c : cases) {
        // A new launcher, channel and coupling per case keep the launch counts apart. Window, link
        // and timer are shared, so the link mark is set again each time.
        TFakeProgramLauncher launches;
        FakeRecorderChannel socket;
        socket.recorderRunning = c.running;
        window.link = c.linked;
        recorderondisk = c.onDisk;
        RecorderCoupling fresh{window, link, launches, timer, socket};
        fresh.startup(search(), c.recordingRun);
        EXPECT_EQ(launches.starts.size(), c.launches) << c.linked << c.recordingRun << c.running << c.onDisk;
        // The path depends on the disk alone and is known even where nothing was launched.
        EXPECT_EQ(fresh.recorderPath(), c.onDisk ? recorderpath : "");
    }
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(Coupling, ARecorderThatCannotStartIsReported)
{
    launcher.succeeds = false;
    startup();
    EXPECT_EQ(window.messages, std::vector<std::string>{recorderFailedMessage});
    EXPECT_FALSE(coupling.startedRecorder());
    // A failed launch does not make the recorder this player's own, so leaving sends it no end
    // request.
    coupling.endRecorderOnExit();
    EXPECT_EQ(channel.endRequests, 0);
}

TEST_F(Coupling, StartingForARecordingTellsWhatHappened)
{
    startup(true);
    EXPECT_TRUE(launcher.starts.empty());
    channel.recorderRunning = true;
    EXPECT_EQ(coupling.startRecorder(true), RecorderStart::alreadyRunning);
    EXPECT_TRUE(launcher.starts.empty());
    channel.recorderRunning = false;
    EXPECT_EQ(coupling.startRecorder(true), RecorderStart::started);
    EXPECT_EQ(launcher.starts.size(), 1u);
    launcher.succeeds = false;
    EXPECT_EQ(coupling.startRecorder(true), RecorderStart::failed);
    recorderondisk = false;
    // The path is looked up in startup(), so a new coupling is needed to meet the missing
    // recorder.
    RecorderCoupling without{window, link, launcher, timer, channel};
    without.startup(search(), true);
    EXPECT_EQ(without.startRecorder(true), RecorderStart::notFound);
}

TEST_F(Coupling, ASlowRecorderIsWaitedForAWhile)
{
    startup();
    // Three ticks before the recorder's window shows up.
    coupling.dockTimerElapsed();
    coupling.dockTimerElapsed();
    const WindowId recorder = link.open(recorderTitle);
    coupling.dockTimerElapsed();
    EXPECT_EQ(link.windows[recorder].top, 570);
    // One interval comes from startup() and one from each of the two ticks that found no window;
    // the third tick docks and does not arm the timer again.
    EXPECT_EQ(timer.intervals, (std::vector<std::int64_t>{1500, 1500, 1500}));

    // A recorder that never shows a window is given up after ten more ticks.
    TFakeStartupTimer othertimer;
    TFakeWindowLink empty;
    RecorderCoupling waiting{window, empty, launcher, othertimer, channel};
    waiting.startup(search(), false);
    for (int tick = 0; tick < 20; ++tick)
        waiting.dockTimerElapsed();
    // One interval from startup() plus ten renewals make 11; the remaining ticks of the loop arm
    // nothing.
    EXPECT_EQ(othertimer.intervals.size(), 11u);
    EXPECT_FALSE(othertimer.running);
}

TEST_F(Coupling, UnlinkedKeepsThePathAndDocksOnceLinked)
{
    window.link = false;
    startup();
    EXPECT_TRUE(launcher.starts.empty());
    EXPECT_EQ(coupling.recorderPath(), recorderpath);
    // The user starts the recorder by hand and checks the item: the next move docks it.
    const WindowId recorder = link.open(recorderTitle);
    window.link = true;
    // No new launch or timer tick is needed, since the mark and the window are looked at when this
    // is called.
    coupling.dockRecorderWindow();
    EXPECT_EQ(link.windows[recorder].left, 100 + 700 - 460);
    EXPECT_EQ(link.windows[recorder].top, 50 + 520);
}

TEST_F(Coupling, MoveRecorderFollowsTheOuterBounds)
{
    startup();
    const WindowId recorder = link.open(recorderTitle);
    // The position is not clamped to the screen: the second bounds give left -20 + 400 - 460 = -80
    // and top -30 + 300 = 270.
    for (const Bounds& bounds : {Bounds{0, 0, 686, 510}, Bounds{-20, -30, 400, 300}, Bounds{900, 700, 1000, 800}}) {
        window.bounds = bounds;
        coupling.dockRecorderWindow();
        EXPECT_EQ(link.windows[recorder].left, bounds.left + bounds.width - 460);
        EXPECT_EQ(link.windows[recorder].top, bounds.top + bounds.height);
    }
}

TEST_F(Coupling, MoveRecorderDoesNothingWhenMaximisedUnlinkedOrAbsent)
{
    startup();
    coupling.dockRecorderWindow();  // no recorder window: nothing
    EXPECT_TRUE(link.calls.empty());
    link.open(recorderTitle);
    window.ismaximised = true;
    coupling.dockRecorderWindow();
    window.ismaximised = false;
    window.link = false;
    coupling.dockRecorderWindow();
    EXPECT_TRUE(link.calls.empty());
    window.link = true;
    coupling.dockRecorderWindow();
    // Exactly one move shows that the calls made while maximised or unlinked were dropped, not
    // saved up for later.
    EXPECT_EQ(link.calls, std::vector<std::string>{"move"});
}

TEST_F(Coupling, ActivationRaisesTheRecorderThenThePlayer)
{
    const WindowId recorder = link.open(recorderTitle);
    coupling.activated();
    EXPECT_EQ(link.raised, std::vector<WindowId>{recorder});
    // The player is raised after the recorder so that it ends up in front.
    EXPECT_EQ(window.calls, std::vector<std::string>{"raise player"});

    // Not when the recorder has the keyboard, the player is not active, or the link is off.
    link.foreground = recorder;
    coupling.activated();
    link.foreground.reset();
    window.isactive = false;
    coupling.activated();
    window.isactive = true;
    window.link = false;
    coupling.activated();
    // The count is still the one from the first activation, so none of the three blocked cases
    // raised the recorder.
    EXPECT_EQ(link.raised.size(), 1u);
}

TEST_F(Coupling, MinimiseAndRestoreFollowTheLink)
{
    const WindowId recorder = link.open(recorderTitle);
    coupling.minimising();
    EXPECT_TRUE(link.windows[recorder].minimised);
    coupling.restored();
    EXPECT_FALSE(link.windows[recorder].minimised);
    window.link = false;
    coupling.minimising();
    EXPECT_FALSE(link.windows[recorder].minimised);
}

TEST_F(Coupling, EndingEndsOnlyARecorderThisPlayerStarted)
{
    coupling.endRecorderOnExit();  // not found on disk: no coupling at all
    EXPECT_EQ(channel.endRequests, 0);

    // One that ran before the player is the user's: it is left alone.
    channel.recorderRunning = true;
    // The recorder is found running, so nothing is launched and the coupling does not count it as
    // its own.
    startup();
    coupling.endRecorderOnExit();
    EXPECT_EQ(channel.endRequests, 0);

    // One the linked player started ends with it, unless the user unlinked it meanwhile.
    channel.recorderRunning = false;
    RecorderCoupling linked{window, link, launcher, timer, channel};
    linked.startup(search(), false);
    window.link = false;
    // The mark is checked at exit, not remembered from the launch: unlinked sends nothing, and
    // linking again lets the next call through.
    linked.endRecorderOnExit();
    EXPECT_EQ(channel.endRequests, 0);
    window.link = true;
    linked.endRecorderOnExit();
    EXPECT_EQ(channel.endRequests, 1);
    // A second call sends nothing more, so the recorder is asked to end only once.
    linked.endRecorderOnExit();
    EXPECT_EQ(channel.endRequests, 1);

    // One started for a recording ends with the player whatever the link.
    RecorderCoupling scheduled{window, link, launcher, timer, channel};
    scheduled.startup(search(), true);
    window.link = false;
    // The launch comes from startRecorder() during a recording run, and that makes the link mark
    // irrelevant both here and at exit.
    EXPECT_EQ(scheduled.startRecorder(true), RecorderStart::started);
    scheduled.endRecorderOnExit();
    EXPECT_EQ(channel.endRequests, 2);
}

TEST_F(Coupling, NoRecorderWindowIsNoFailure)
{
    startup();
    coupling.dockRecorderWindow();
    coupling.activated();
    coupling.minimising();
    coupling.restored();
    coupling.endRecorderOnExit();
    EXPECT_TRUE(link.calls.empty());
    // Four lookups match the four window calls, docking, activation, minimising and restoring; a
    // missing window simply ends them without a call on the link.
    EXPECT_EQ(link.finds, 4);
}

TEST_F(Coupling, TheMenuItemFlipsTheMarkAndSaysWhatFollows)
{
    // The mark starts out on, so the first toggle unlinks and the second links again, with the
    // messages in that order.
    coupling.toggleRecorderLink();
    EXPECT_FALSE(window.link);
    coupling.toggleRecorderLink();
    EXPECT_TRUE(window.link);
    EXPECT_EQ(window.messages, (std::vector<std::string>{unlinkedMessage, linkedMessage}));
}

}  // namespace
