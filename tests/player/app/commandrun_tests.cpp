/*
 * Tests what CommandRun does with the words of a command line: play a station, wake the user with
 * one, or have the recorder make a recording. The words go in through run(), the recorder's
 * replies are taken from a list laid out in the fake channel, and the effects are read from
 * vectors that collect plays, wake-ups, messages, hand-overs and timer intervals. No real time
 * passes: a test ends a recording by calling timerRanOut(). The last part drives the failures from
 * a table, with fresh fakes for each row.
 */
#include "player/app/commandrun.h"

#include "tests/support/fakerecorderchannel.h"
#include "tests/support/fakestartuptimer.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

// Case folding of the letters a to z and of white space, enough for these names.
std::string foldAscii(std::string_view text)
{
    // Each run of white space becomes one space and none stays at the ends: "  JAZZ   FM " gives
    // "jazz fm".
    std::string folded;
    for (const char c : text) {
        // The casts are needed because isspace and tolower are undefined for negative values,
        // which bytes above 127 can have as plain char.
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!folded.empty() && folded.back() != ' ')
                folded += ' ';
        } else {
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    // One pop is enough, since the loop never adds a second space in a row.
    if (!folded.empty() && folded.back() == ' ')
        folded.pop_back();
    return folded;
}

// Plays the recorder's process: a test sets the result of the start beforehand and reads
// afterwards how often it was started and ended.
class FakeRecorderProgram final : public IRecorderProgram {
public:
    RecorderStart startRecorder(bool forRecordingRun) override
    {
        // Noted before the result is looked at, so a start that fails is listed too.
        startsForRun.push_back(forRecordingRun);
        if (start == RecorderStart::started)
            started = true;
        return start;
    }
    void endStartedRecorder() override
    {
        // Only an end that follows a successful start counts, so a needless call leaves ends at 0
        // and a second one does not add to it.
        if (started)
            ++ends;
        started = false;
    }

    RecorderStart start = RecorderStart::started;
    std::vector<bool> startsForRun;
    bool started = false;
    int ends = 0;
};

// The fixture is itself the station player and the report, which is why the ports get *this twice.
// The fakes are declared before commandRun because members are initialised in that order.
class CommandRunTest : public testing::Test, public IStationPlayer, public IRunReport {
protected:
    CommandRunTest()
    {
        // The stations count from 1: Radio One is 1, Jazz FM 2 and Tone Radio 3. The tests expect
        // these numbers in played and woken.
        for (const char* name : {"Radio One", "Jazz FM", "Tone Radio"})
            stations.append().name.setText(name);
    }

    void playStation(int index) override { played.push_back(index); }
    void wakeWithStation(int index) override { woken.push_back(index); }
    void tell(const std::string& message) override { told.push_back(message); }

    // Runs one command line and gives its answer, which must come before start() returns because
    // the callback writes to a local variable.
    HandOverAnswer run(const std::vector<std::string>& arguments)
    {
        std::optional<HandOverAnswer> answer;
        commandRun.start(
            arguments, [&answer](const HandOverAnswer& given) { answer = given; }, [this] { ++overs; });
        EXPECT_TRUE(answer.has_value());
        // A missing answer has already failed the test above; the substitute avoids reading an
        // empty optional.
        return answer.value_or(HandOverAnswer{RunOutcome::failed, "no answer"});
    }

    StationTable stations;
    FakeRecorderProgram recorder;
    FakeRecorderChannel channel;
    TFakeStartupTimer timer;
    CommandRun commandRun{CommandRunPorts{stations, foldAscii, recorder, channel, *this, *this, timer}};
    std::vector<int> played;
    std::vector<int> woken;
    std::vector<std::string> told;
    int overs = 0;
};

TEST_F(CommandRunTest, ARecordingOfARunningRecorderPlaysTheStationAndEndsAfterItsMinutes)
{
    // One reply at the first try stands for a recorder that is already running, so none has to be
    // started.
    channel.answers = {HandOverAnswer{}};
    EXPECT_EQ(run({"RECORD", "30", "radio", "ONE"}), HandOverAnswer{});
    // The station's catalogue name goes with the minutes, for the recording's tags.
    EXPECT_EQ(channel.handed, (std::vector<std::vector<std::string>>{{"--station", "Radio One", "30"}}));
    EXPECT_TRUE(recorder.startsForRun.empty());
    EXPECT_EQ(played, std::vector<int>{1});
    // 30 minutes are 1,800,000 ms; with the 3 seconds added the timer is set to 1,803,000 ms.
    EXPECT_EQ(timer.intervals, std::vector<std::int64_t>{30 * 60000 + 3000});
    EXPECT_EQ(overs, 0);
    commandRun.timerRanOut();
    EXPECT_EQ(overs, 1);
    // The recorder was the user's: it goes on running.
    EXPECT_EQ(recorder.ends, 0);
    EXPECT_TRUE(told.empty());
}

TEST_F(CommandRunTest, WithoutARunningRecorderItIsStartedWaitedForAndEndedAfterwards)
{
    // The empty first reply means that nobody listened; the second comes after the recorder has
    // been started.
    channel.answers = {std::nullopt, HandOverAnswer{}};
    EXPECT_EQ(run({"RECORD", "Tone", "Radio"}), HandOverAnswer{});
    EXPECT_EQ(recorder.startsForRun, std::vector<bool>{true});
    // An hour when no minutes are given; the recorder just started may take a while to listen.
    EXPECT_EQ(channel.handed,
              (std::vector<std::vector<std::string>>{{"--station", "Tone Radio", "60"},
                                                     {"--station", "Tone Radio", "60"}}));
    // The first try does not wait, as a running recorder would reply at once; only the try after
    // the start is given time.
    EXPECT_EQ(channel.waits, (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(0), recorderStartWait}));
    EXPECT_EQ(played, std::vector<int>{3});
    commandRun.timerRanOut();
    EXPECT_EQ(recorder.ends, 1);
    EXPECT_EQ(overs, 1);
}

TEST_F(CommandRunTest, TheStationIsFoundWhateverTheSpacesAndCase)
{
    // A name without RECORD or WAKE just plays. The third one has its quotes inside the argument,
    // and they must not count as part of the name.
    for (const char* name : {"jazz fm", "  JAZZ   FM ", "\"Jazz FM\""}) {
        // The same CommandRun serves all three names, so the play of the round before has to go
        // first.
        played.clear();
        EXPECT_EQ(run({name}), HandOverAnswer{}) << name;
        EXPECT_EQ(played, std::vector<int>{2}) << name;
    }
    EXPECT_TRUE(channel.handed.empty());
}

TEST_F(CommandRunTest, AWakeUpPlaysTheStationAsAWakeUpAndTouchesNoRecorder)
{
    EXPECT_EQ(run({"WAKE", "jazz", "fm"}), HandOverAnswer{});
    EXPECT_EQ(woken, std::vector<int>{2});
    EXPECT_TRUE(played.empty());
    EXPECT_TRUE(channel.handed.empty());
    EXPECT_TRUE(recorder.startsForRun.empty());
    EXPECT_TRUE(told.empty());
}

TEST_F(CommandRunTest, EveryProblemIsToldAndAnsweredWithItsCodeAndNothingPlays)
{
    // The start value matters only where the first reply is empty, since only then is a recorder
    // started. Both "-1" and "65537" lie outside 1 to 1440; the second would become 1 if it were
    // cut to 16 bits, so a narrowing conversion would let it through.
    const struct {
        std::vector<std::string> arguments;
        RecorderStart start;
        std::vector<std::optional<HandOverAnswer>> answers;
        RunOutcome outcome;
        const char* saying;
    } cases[] = {
        {{"RECORD", "-1", "Radio", "One"}, RecorderStart::started, {}, RunOutcome::badCommandLine, "from 1 to 1440"},
        {{"RECORD", "65537", "Radio", "One"}, RecorderStart::started, {}, RunOutcome::badCommandLine, "\"65537\""},
        {{"RECORD", "1", "No", "Such"}, RecorderStart::started, {}, RunOutcome::stationNotFound, "\"No Such\""},
        {{"No", "Such"}, RecorderStart::started, {}, RunOutcome::stationNotFound, nosuchstationmessage},
        {{"WAKE", "No", "Such"}, RecorderStart::started, {}, RunOutcome::stationNotFound, "\"No Such\""},
        {{"WAKE"}, RecorderStart::started, {}, RunOutcome::badCommandLine, "WAKE needs"},
        {{"RECORD", "1", "Radio", "One"},
         RecorderStart::notFound,
         {std::nullopt},
         RunOutcome::noRecorder,
         "not installed"},
        {{"RECORD", "1", "Radio", "One"},
         RecorderStart::failed,
         {std::nullopt},
         RunOutcome::noRecorder,
         "Could not run audio recorder"},
        {{"RECORD", "1", "Radio", "One"},
         RecorderStart::started,
         {HandOverAnswer{RunOutcome::recorderBusy, "A recording is already running; it goes on."}},
         RunOutcome::recorderBusy,
         "already running"},
        {{"RECORD", "1", "Radio", "One"},
         RecorderStart::started,
         {std::nullopt, HandOverAnswer{RunOutcome::inputMissing, "The input \"Monitor\" is not available."}},
         RunOutcome::inputMissing,
         "not available"},
        {{"RECORD", "1", "Radio", "One"},
         RecorderStart::started,
         {std::nullopt, std::nullopt},
         RunOutcome::failed,
         "did not answer"},
    };
    // Each row has its own CommandRun and fakes, so no reply or start is left over from the row
    // before. Only played and woken belong to the fixture, and they must stay empty through all
    // rows.
    for (const auto& c : cases) {
        FakeRecorderProgram program;
        program.start = c.start;
        FakeRecorderChannel socket;
        socket.answers.assign(c.answers.begin(), c.answers.end());
        TFakeStartupTimer recordingTimer;
        std::vector<std::string> said;
        struct Report final : IRunReport {
            explicit Report(std::vector<std::string>& into) : lines(into) {}
            void tell(const std::string& message) override { lines.push_back(message); }
            std::vector<std::string>& lines;
        } report{said};
        CommandRun failing{CommandRunPorts{stations, foldAscii, program, socket, *this, report, recordingTimer}};
        std::optional<HandOverAnswer> answer;
        // The callback for the end of the run is left out, as none of these rows gets as far as a
        // recording.
        failing.start(c.arguments, [&answer](const HandOverAnswer& given) { answer = given; });
        // Stops the test here, because the next lines read the answer.
        ASSERT_TRUE(answer.has_value()) << c.saying;
        EXPECT_EQ(answer->outcome, c.outcome) << c.saying;
        EXPECT_NE(answer->message.find(c.saying), std::string::npos) << answer->message;
        // The user is told once, in the same words that the answer carries.
        EXPECT_EQ(said, std::vector<std::string>{answer->message});
        EXPECT_TRUE(played.empty()) << c.saying;
        EXPECT_TRUE(woken.empty()) << c.saying;
        EXPECT_TRUE(recordingTimer.intervals.empty()) << c.saying;
        // A recorder started for the recording that cannot be made is ended again.
        EXPECT_FALSE(program.started) << c.saying;
    }
}

// The word is understood in small letters too. Without a station the hand-over has no --station,
// only the 60 minutes taken by default, and the timer gets 60 * 60000 + 3000 = 3603000 ms.
TEST_F(CommandRunTest, ARecordingWithoutAStationRecordsAnHourAndPlaysNothing)
{
    channel.answers = {HandOverAnswer{}};
    EXPECT_EQ(run({"record"}), HandOverAnswer{});
    EXPECT_EQ(channel.handed, (std::vector<std::vector<std::string>>{{"60"}}));
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(timer.intervals, std::vector<std::int64_t>{3603000});
}

}  // namespace
