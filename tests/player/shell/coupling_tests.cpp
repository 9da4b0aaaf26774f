#include "player/shell/coupling.h"

#include "tests/support/fakeplayerwindow.h"
#include "tests/support/fakeprogramlauncher.h"
#include "tests/support/fakestartuptimer.h"
#include "tests/support/fakewindowlink.h"

#include <gtest/gtest.h>

namespace {

const std::string recorderpath = "/opt/tarn/zededirarerovidor";

class Coupling : public testing::Test {
protected:
    Coupling()
    {
        add("Radio One", false, false);
        add("Jazz FM", false, false);
        add("News TV", true, false);
        add("Fav Radio", false, true);
    }

    void add(const char* name, bool tv, bool favorite)
    {
        StationRecord& station = table.append();
        station.name.setText(name);
        station.setTv(tv);
        station.setFavorite(favorite);
    }

    TRecorderSearch search() const
    {
        return {"/opt/tarn/", "", "",
                [this](const std::string& file) { return recorderondisk && file == recorderpath; },
                [](const std::string&) { return false; }};
    }

    void startup(const std::vector<std::string>& arguments) { coupling.startup(arguments, search()); }

    StationTable table;
    TFakePlayerWindow window{table};
    TFakeWindowLink link;
    TFakeProgramLauncher launcher;
    TFakeStartupTimer timer;
    TRecorderCoupling coupling{window, link, launcher, timer, table};
    bool recorderondisk = true;
};

struct TScheduleCase {
    std::vector<std::string> arguments;
    std::vector<std::string> recorderarguments;
    std::vector<std::int64_t> intervals;
};

class Schedule : public Coupling, public testing::WithParamInterface<TScheduleCase> {};

TEST_P(Schedule, StartsTheRecorderPlaysAndSchedulesTheQuit)
{
    startup(GetParam().arguments);
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, recorderpath);
    EXPECT_EQ(launcher.starts[0].arguments, GetParam().recorderarguments);
    EXPECT_EQ(window.played, std::vector<int>{0});
    // The dock tick comes first; the quit follows it after the rest of the recording time.
    EXPECT_EQ(timer.intervals, std::vector<std::int64_t>{1500});
    const TWindowId recorder = link.open(recordertitle);
    coupling.startuptimerTimer();
    EXPECT_EQ(link.windows[recorder].top, 570);
    EXPECT_EQ(window.quits, 0);
    EXPECT_EQ(timer.intervals, GetParam().intervals);
    coupling.startuptimerTimer();
    EXPECT_EQ(window.quits, 1);
    EXPECT_TRUE(window.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Minutes, Schedule,
                         testing::Values(TScheduleCase{{"RECORD", "30", "Radio", "One"}, {"30"}, {1500, 1801500}},
                                         TScheduleCase{{"RECORD", "0", "radio one"}, {"60"}, {1500, 3601500}},
                                         TScheduleCase{{"RECORD", "65536", "RADIO ONE"}, {"60"}, {1500, 3601500}},
                                         TScheduleCase{{"RECORD", "\"Radio One\""}, {"60"}, {1500, 3601500}},
                                         // Beyond what a 32-bit count of milliseconds holds.
                                         TScheduleCase{{"RECORD", "-1", "Radio One"}, {"65535"}, {1500, 3932101500}}));

TEST_F(Coupling, ANonNumberIsTheNamesFirstWord)
{
    add("1 Radio", false, false);
    startup({"record", "1", "Radio"});
    EXPECT_EQ(window.messages, std::vector<std::string>{nosuchstationmessage});
    window.messages.clear();
    startup({"record", "1x", "Radio"});
    EXPECT_EQ(window.messages, std::vector<std::string>{nosuchstationmessage});
    add("1x Radio", false, false);
    window.messages.clear();
    launcher.starts.clear();
    startup({"record", "1x", "Radio"});
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(coupling.cmdstation(), "1x Radio");
    EXPECT_EQ(launcher.starts.back().arguments, std::vector<std::string>{"60"});
}

TEST_F(Coupling, ATvStationSwitchesTheViewFirst)
{
    startup({"News", "TV"});
    EXPECT_EQ(window.calls, std::vector<std::string>{"show tv"});
    EXPECT_TRUE(window.tv);
    EXPECT_EQ(window.played, std::vector<int>{0});
    EXPECT_GT(window.processed, 0);
}

TEST_F(Coupling, AHiddenStationIsNotPlayedAndThePlayerStays)
{
    window.favoritesOnly = true;
    startup({"RECORD", "5", "Jazz FM"});
    EXPECT_TRUE(window.played.empty());
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(timer.intervals, std::vector<std::int64_t>{1500});
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(Coupling, AnUnknownStationIsReportedAndTheRecordingStillStarts)
{
    startup({"RECORD", "5", "No Such"});
    EXPECT_EQ(window.messages, std::vector<std::string>{nosuchstationmessage});
    EXPECT_EQ(coupling.cmdstation(), "");
    EXPECT_TRUE(window.played.empty());
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].arguments, std::vector<std::string>{"5"});
    EXPECT_EQ(timer.intervals, std::vector<std::int64_t>{1500});
}

TEST_F(Coupling, RecordAloneStartsAnHourAndPlaysNothing)
{
    startup({"RECORD"});
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].arguments, std::vector<std::string>{"60"});
    EXPECT_TRUE(window.played.empty());
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(Coupling, LinkedWithoutCommandLineStartsTheRecorderWithoutArguments)
{
    startup({});
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_TRUE(launcher.starts[0].arguments.empty());
    EXPECT_EQ(timer.intervals, std::vector<std::int64_t>{1500});
}

TEST_F(Coupling, UnlinkedWithoutRecordModeDoesNotStartButKeepsThePath)
{
    window.link = false;
    startup({"Radio One"});
    EXPECT_TRUE(launcher.starts.empty());
    EXPECT_EQ(coupling.recorderexe(), recorderpath);
    EXPECT_EQ(window.played, std::vector<int>{0});
    // The user starts the recorder by hand and checks the item: the next move docks it.
    const TWindowId recorder = link.open(recordertitle);
    window.link = true;
    coupling.moverecorder();
    EXPECT_EQ(link.windows[recorder].left, 100 + 700 - 460);
    EXPECT_EQ(link.windows[recorder].top, 50 + 520);
}

TEST_F(Coupling, UnlinkedRecordModeStillStartsTheRecorder)
{
    window.link = false;
    startup({"RECORD", "2", "Radio One"});
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].arguments, std::vector<std::string>{"2"});
}

TEST_F(Coupling, AMissingRecorderStillPlaysAndQuits)
{
    recorderondisk = false;
    startup({"RECORD", "1", "Radio One"});
    EXPECT_TRUE(launcher.starts.empty());
    EXPECT_EQ(coupling.recorderexe(), "");
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(window.played, std::vector<int>{0});
    EXPECT_EQ(timer.intervals, std::vector<std::int64_t>{63000});
}

TEST_F(Coupling, AMissingRecorderWithoutMinutesGivesADockTickNotAQuit)
{
    recorderondisk = false;
    startup({"RECORD", "Radio One"});
    EXPECT_EQ(timer.intervals, std::vector<std::int64_t>{3000});
    coupling.startuptimerTimer();
    EXPECT_EQ(window.quits, 0);
    EXPECT_FALSE(timer.running);
}

TEST_F(Coupling, ARecorderThatCannotStartIsReportedAndNeverCoupled)
{
    launcher.succeeds = false;
    startup({"RECORD", "1", "Radio One"});
    EXPECT_EQ(window.messages, std::vector<std::string>{recorderfailedmessage});
    EXPECT_EQ(coupling.recorderexe(), "");
    // Playing and quitting go on without the recorder.
    EXPECT_EQ(timer.intervals, std::vector<std::int64_t>{63000});
    const TWindowId recorder = link.open(recordertitle);
    coupling.moverecorder();
    coupling.endrecorder();
    EXPECT_TRUE(link.calls.empty());
    EXPECT_FALSE(link.windows[recorder].endrequested);
}

TEST_F(Coupling, TheTimerDocksOnItsShortTickAndQuitsOnItsLongOne)
{
    recorderondisk = false;
    startup({"RECORD", "1", "Radio One"});
    const TWindowId recorder = link.open(recordertitle);
    coupling.startuptimerTimer();
    EXPECT_EQ(window.quits, 1);
    EXPECT_TRUE(link.calls.empty());
    recorderondisk = true;

    TRecorderCoupling docking{window, link, launcher, timer, table};
    docking.startup({}, search());
    docking.startuptimerTimer();
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(window.quits, 1);
    EXPECT_EQ(link.windows[recorder].left, 340);
    EXPECT_EQ(link.windows[recorder].top, 570);
}

TEST_F(Coupling, ASlowRecorderIsWaitedForAWhileAndTheQuitKeepsItsTime)
{
    startup({"RECORD", "1", "Radio One"});
    // Three ticks before the recorder's window shows up.
    coupling.startuptimerTimer();
    coupling.startuptimerTimer();
    const TWindowId recorder = link.open(recordertitle);
    coupling.startuptimerTimer();
    EXPECT_EQ(link.windows[recorder].top, 570);
    EXPECT_EQ(timer.intervals, (std::vector<std::int64_t>{1500, 1500, 1500, 63000 - 4500}));
    coupling.startuptimerTimer();
    EXPECT_EQ(window.quits, 1);

    // A recorder that never shows a window is given up after ten more ticks.
    TFakeStartupTimer othertimer;
    TFakeWindowLink empty;
    TRecorderCoupling waiting{window, empty, launcher, othertimer, table};
    waiting.startup({}, search());
    for (int tick = 0; tick < 20; ++tick)
        waiting.startuptimerTimer();
    EXPECT_EQ(othertimer.intervals.size(), 11u);
    EXPECT_FALSE(othertimer.running);
}

TEST_F(Coupling, MoveRecorderFollowsTheOuterBounds)
{
    startup({});
    const TWindowId recorder = link.open(recordertitle);
    for (const Bounds& bounds : {Bounds{0, 0, 686, 510}, Bounds{-20, -30, 400, 300}, Bounds{900, 700, 1000, 800}}) {
        window.bounds = bounds;
        coupling.moverecorder();
        EXPECT_EQ(link.windows[recorder].left, bounds.left + bounds.width - 460);
        EXPECT_EQ(link.windows[recorder].top, bounds.top + bounds.height);
    }
}

TEST_F(Coupling, MoveRecorderDoesNothingWhenMaximisedUnlinkedOrAbsent)
{
    startup({});
    coupling.moverecorder();  // no recorder window: nothing
    EXPECT_TRUE(link.calls.empty());
    link.open(recordertitle);
    window.ismaximised = true;
    coupling.moverecorder();
    window.ismaximised = false;
    window.link = false;
    coupling.moverecorder();
    EXPECT_TRUE(link.calls.empty());
    window.link = true;
    coupling.moverecorder();
    EXPECT_EQ(link.calls, std::vector<std::string>{"move"});
}

TEST_F(Coupling, ActivationRaisesTheRecorderThenThePlayer)
{
    const TWindowId recorder = link.open(recordertitle);
    coupling.activated();
    EXPECT_EQ(link.raised, std::vector<TWindowId>{recorder});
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
    EXPECT_EQ(link.raised.size(), 1u);
}

TEST_F(Coupling, MinimiseAndRestoreFollowTheLink)
{
    const TWindowId recorder = link.open(recordertitle);
    coupling.minimising();
    EXPECT_TRUE(link.windows[recorder].minimised);
    coupling.restored();
    EXPECT_FALSE(link.windows[recorder].minimised);
    window.link = false;
    coupling.minimising();
    EXPECT_FALSE(link.windows[recorder].minimised);
}

TEST_F(Coupling, EndingAsksALinkedRecorderOnly)
{
    const TWindowId recorder = link.open(recordertitle);
    coupling.endrecorder();  // not found on disk: no coupling at all
    EXPECT_FALSE(link.windows[recorder].endrequested);
    startup({});
    window.link = false;
    coupling.endrecorder();
    EXPECT_FALSE(link.windows[recorder].endrequested);
    window.link = true;
    coupling.endrecorder();
    EXPECT_TRUE(link.windows[recorder].endrequested);
}

TEST_F(Coupling, NoRecorderWindowIsNoFailure)
{
    startup({});
    coupling.moverecorder();
    coupling.activated();
    coupling.minimising();
    coupling.restored();
    coupling.endrecorder();
    EXPECT_TRUE(link.calls.empty());
    EXPECT_EQ(link.finds, 5);
}

TEST_F(Coupling, TheMenuItemFlipsTheMarkAndSaysWhatFollows)
{
    coupling.linktorecorderClick();
    EXPECT_FALSE(window.link);
    coupling.linktorecorderClick();
    EXPECT_TRUE(window.link);
    EXPECT_EQ(window.messages, (std::vector<std::string>{unlinkedmessage, linkedmessage}));
}

}  // namespace
