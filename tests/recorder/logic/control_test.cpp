/*
 * Drives TRecordingControl through its buttons, its timer and the encoders' reports, and checks
 * the view it shows and what it asks of the window. The encoders, the clock, the folders and the
 * window are fakes, so nothing moves unless a test moves it. The clock gives the file names their
 * time, while the shown time and the timed end are counted from the frames that the running
 * encoder reports. A test therefore reports frames and then fires the timer before it reads the
 * time; only the report that completes a timed recording acts at once. Starts by hand, scheduled
 * starts and minutes handed over share the recording path but tell their failures differently: in
 * a box, as an error with an exit code, or as an answer.
 */
#include "recorder/logic/recordingcontrol.h"
#include "recorder/outputformats.h"
#include "tests/support/fakeclock.h"
#include "tests/support/fakeencoder.h"
#include "tests/support/fakefolders.h"
#include "tests/support/fakerecorderwindow.h"

#include <gtest/gtest.h>

#include <set>

// Holds one control with a fake for each thing it works on, and the helpers that move time and
// sound. The tests read the fakes to see what the control did.
class RecordingControlTest : public testing::Test {
protected:
    // The encoders are handed over in the order mp3, wma, ogg; FormatChoosesEncoderAndExtension
    // checks that each save type reaches its own one.
    RecordingControlTest() : control(recorderOutputFormats(), {&mp3, &wma, &ogg}, clock, folders, window)
    {
        // Only the documents folder is put in place here. The recording folder below it is left
        // for the control to make at the first start.
        folders.folders.insert("/docs");
        control.setdocsfolder("/docs");
    }

    // Leaves out the error text and the last file, because both may stay in the view after a
    // recording has ended.
    void expectidle() const
    {
        const TRecordingView& v = control.view();
        EXPECT_TRUE(v.startenabled);
        EXPECT_FALSE(v.stopenabled);
        EXPECT_FALSE(v.pauseenabled);
        EXPECT_TRUE(v.inputenabled);
        EXPECT_FALSE(v.timeron);
        EXPECT_EQ(v.status, "");
        EXPECT_EQ(v.timetext, "");
    }

    // The clock moves before the timer fires, so the control sees the new time. tick(0) is the
    // timer alone, used to refresh the shown time after a report.
    void tick(double seconds)
    {
        clock.advanceseconds(seconds);
        control.TimerTimer();
    }

    // The running encoder reports the sound it wrote.
    void record(double seconds)
    {
        // The encoder reports the length of the file so far, not the part just added: record(10)
        // and then record(5) report 480000 and 720000 frames. Adding 0.5 rounds to the nearest
        // frame. The total is not set back at a new start, and a recording must be running, since
        // currentout() is dereferenced.
        frames += static_cast<long long>(seconds * 48000 + 0.5);
        control.encoderrecorded(*control.currentout(), frames);
    }

    TFakeEncoder mp3, wma, ogg;
    TFakeClock clock;
    TFakeFolders folders;
    TFakeRecorderWindow window;
    // Declared after the fakes because members are built in this order and destroyed in reverse:
    // the control is given the fakes in its constructor and is gone before they are.
    TRecordingControl control;
    long long frames = 0;
};

TEST_F(RecordingControlTest, StartsIdle)
{
    expectidle();
    // The folder is already shown before the first start, although it has not been made yet.
    EXPECT_EQ(control.view().folder, "/docs/TBAR audio recordings");
}

TEST_F(RecordingControlTest, StartPathRecordsIntoANewFile)
{
    control.startbuttonClick(true);
    EXPECT_EQ(mp3.runs, 1);
    // The name carries the start time of the fake clock, with hyphens in place of the colons of
    // the time.
    EXPECT_EQ(mp3.filename, "/docs/TBAR audio recordings/Audio 2023-03-15 12-00-00.mp3");
    EXPECT_TRUE(folders.folderExists("/docs/TBAR audio recordings"));
    const TRecordingView& v = control.view();
    EXPECT_FALSE(v.startenabled);
    EXPECT_TRUE(v.stopenabled);
    EXPECT_TRUE(v.pauseenabled);
    EXPECT_FALSE(v.inputenabled);
    EXPECT_TRUE(v.timeron);
    EXPECT_EQ(v.status, "Recording");
    // The zero time is there right after the start, without waiting for the first tick.
    EXPECT_EQ(v.timetext, "00:00:00");
    EXPECT_EQ(control.currentout(), &mp3);
}

TEST_F(RecordingControlTest, FormatChoosesEncoderAndExtension)
{
    const struct {
        TSaveAsType type;
        TFakeEncoder* encoder;
        const char* extension;
    } table[] = {{TSaveAsType::mp3, &mp3, ".mp3"}, {TSaveAsType::wma, &wma, ".wma"}, {TSaveAsType::ogg, &ogg, ".ogg"}};
    // Each round stops its recording before the next one picks another type, so every start begins
    // from idle and each encoder runs exactly once.
    for (const auto& row : table) {
        control.saveastype = row.type;
        control.startbuttonClick(true);
        EXPECT_EQ(row.encoder->runs, 1);
        EXPECT_TRUE(row.encoder->filename.ends_with(row.extension));
        control.stopbuttonClick();
    }
}

TEST_F(RecordingControlTest, QualityGoesToAllThreeEncoders)
{
    control.quality = TQuality::excellent;
    control.saveastype = TSaveAsType::wma;
    control.startbuttonClick(true);
    // The encoders do not share one scale: the same choice gives 224 to mp3 and wma but 192000 to
    // ogg. Only wma is started here, yet the other two are set as well.
    EXPECT_EQ(mp3.quality.bitrate, 224);
    EXPECT_EQ(wma.quality.bitrate, 224);
    EXPECT_EQ(ogg.quality.bitrate, 192000);
}

TEST_F(RecordingControlTest, WhatThePlayerPlaysGoesToAllThreeEncoders)
{
    // A missing value means no news, not an empty text: the second call leaves the station as it
    // was, and the third adds no second title to the list.
    control.takePlaying(std::string("Radio 1"), std::nullopt);
    control.takePlaying(std::nullopt, std::string("Artist - Song"));
    control.takePlaying(std::nullopt, std::nullopt);
    for (TFakeEncoder* e : {&mp3, &wma, &ogg}) {
        EXPECT_EQ(e->station, "Radio 1");
        EXPECT_EQ(e->titles, std::vector<std::string>{"Artist - Song"});
    }
}

TEST_F(RecordingControlTest, StopPathReturnsToIdle)
{
    control.startbuttonClick(true);
    tick(5);
    control.stopbuttonClick();
    EXPECT_EQ(mp3.stops, 1);
    expectidle();
}

TEST_F(RecordingControlTest, StopWithoutRecordingIsHarmless)
{
    control.stopbuttonClick();
    expectidle();
}

TEST_F(RecordingControlTest, StartWhileEncoderStillFinishingStopsAgain)
{
    // The start finds its encoder not idle. It must not run it on top of the unfinished file, and
    // the buttons have to come back to idle rather than stay half started.
    mp3.state = TEncoderStatus::playing;  // still completing the last file
    control.startbuttonClick(true);
    EXPECT_EQ(mp3.runs, 0);
    expectidle();
}

TEST_F(RecordingControlTest, UncreatableFolderFallsBackToDocuments)
{
    control.setdocsfolder("/docs");
    // The recording folder can no longer be made, so the documents folder itself takes the file.
    // The recording goes on, which is why the reason stands in the view and no box is opened.
    folders.cancreate = false;
    control.startbuttonClick(true);
    EXPECT_EQ(control.savefolder(), "/docs");
    EXPECT_EQ(control.view().folder, "/docs");
    EXPECT_EQ(mp3.filename, "/docs/Audio 2023-03-15 12-00-00.mp3");
    EXPECT_TRUE(window.messages.empty());
    // The window says where the recordings go, and why.
    EXPECT_EQ(control.view().errmsg,
              "The folder \"/docs/TBAR audio recordings\" cannot be written, saving in "
              "\"/docs\" instead: Permission denied");
    EXPECT_TRUE(control.recording());
}

TEST_F(RecordingControlTest, UnwritableFoldersFallBackToTheFirstThatTakesFiles)
{
    // Each row takes one more folder away, so the choice moves one step on: recording folder,
    // documents, then the fallback folders in their order. The message names the folder first
    // wanted and the one used, not those passed over between them. If none can be written, the
    // recording folder is kept and the message has no "instead".
    const struct {
        const char* what;
        std::set<std::string> unwritable;
        std::string folder;
        std::string errmsg;
    } table[] = {
        {"all writable", {}, "/docs/TBAR audio recordings", ""},
        {"the recording folder",
         {"/docs/TBAR audio recordings"},
         "/docs",
         "The folder \"/docs/TBAR audio recordings\" cannot be written, saving in \"/docs\" instead: Permission "
         "denied"},
        {"and the documents folder",
         {"/docs/TBAR audio recordings", "/docs"},
         "/home",
         "The folder \"/docs/TBAR audio recordings\" cannot be written, saving in \"/home\" instead: Permission "
         "denied"},
        {"and the home folder",
         {"/docs/TBAR audio recordings", "/docs", "/home"},
         "/tmp",
         "The folder \"/docs/TBAR audio recordings\" cannot be written, saving in \"/tmp\" instead: Permission denied"},
        {"every folder",
         {"/docs/TBAR audio recordings", "/docs", "/home", "/tmp"},
         "/docs/TBAR audio recordings",
         "The folder \"/docs/TBAR audio recordings\" cannot be written: Permission denied"},
    };
    for (const auto& c : table) {
        TFakeFolders disk;
        disk.folders = {"/docs", "/docs/TBAR audio recordings", "/home", "/tmp"};
        disk.unwritable = c.unwritable;
        TFakeEncoder encoder;
        // Every row gets its own control and disk, so a folder chosen for one row cannot decide
        // the next.
        TRecordingControl fresh(recorderOutputFormats(), {&encoder, &wma, &ogg}, clock, disk, window);
        fresh.setdocsfolder("/docs");
        fresh.setFallbackFolders({"/home", "/tmp"});
        fresh.startbuttonClick(true);
        EXPECT_EQ(fresh.view().folder, c.folder) << c.what;
        EXPECT_EQ(fresh.view().errmsg, c.errmsg) << c.what;
        EXPECT_TRUE(encoder.filename.starts_with(c.folder + "/Audio ")) << c.what;
    }
}

TEST_F(RecordingControlTest, FolderIsMadeWithTheFoldersAboveIt)
{
    // The fixture made no such documents folder, so the start has to create the whole path. That
    // counts as normal: there is no fallback and no error text.
    control.setdocsfolder("/home/user/Documents");
    control.startbuttonClick(true);
    EXPECT_TRUE(folders.folders.count("/home/user/Documents/TBAR audio recordings"));
    EXPECT_EQ(mp3.filename, "/home/user/Documents/TBAR audio recordings/Audio 2023-03-15 12-00-00.mp3");
    EXPECT_EQ(control.view().errmsg, "");
}

TEST_F(RecordingControlTest, TimeIsTheSoundWrittenNotTheWallClock)
{
    control.startbuttonClick(true);
    clock.advanceseconds(10);  // a stall: no sound came in
    tick(0);
    EXPECT_EQ(control.view().timetext, "00:00:00");
    // 9.99 s are 479520 frames and show as 9 seconds, since the time is cut down to whole seconds,
    // not rounded. The next 480 frames make 480000, exactly 10 s.
    record(9.99);
    tick(0);
    EXPECT_EQ(control.view().timetext, "00:00:09");
    record(0.01);
    tick(0);
    EXPECT_EQ(control.view().timetext, "00:00:10");
}

TEST_F(RecordingControlTest, PausedSpansStayOutOfTheTime)
{
    control.startbuttonClick(true);
    record(10);
    tick(1);
    EXPECT_EQ(control.view().timetext, "00:00:10");
    control.PauseButtonClick();
    EXPECT_EQ(control.view().status, "Recording paused");
    tick(1);  // the timer switches itself off and the time freezes
    EXPECT_FALSE(control.view().timeron);
    EXPECT_EQ(control.view().timetext, "00:00:10");
    clock.advanceseconds(600);
    control.PauseButtonClick();
    EXPECT_EQ(control.view().status, "Recording");
    EXPECT_TRUE(control.view().timeron);
    // 10 s before the pause and 5 s after it make 720000 frames, shown as 00:00:15. The 600 s that
    // passed on the clock meanwhile add nothing.
    record(5);
    tick(5);
    EXPECT_EQ(control.view().timetext, "00:00:15");
}

TEST_F(RecordingControlTest, FramesOfAnotherEncoderOrAnEndedRecordingDoNotCount)
{
    control.startbuttonClick(true);
    // These frames would show as 10 s, but wma is not the encoder in use, so its report is passed
    // over.
    control.encoderrecorded(wma, 480000);
    tick(0);
    EXPECT_EQ(control.view().timetext, "00:00:00");
    control.stopbuttonClick();
    // A report may still come in after the stop. It must not become the opening time of the next
    // recording.
    control.encoderrecorded(mp3, 480000);  // the last report of the stopped file
    control.startbuttonClick(true);
    EXPECT_EQ(control.view().timetext, "00:00:00");
}

TEST_F(RecordingControlTest, TimedRecordingEndsAfterExactlyItsMinutesOfSoundWithPause)
{
    // Set before the start, because the encoder gets its frame limit when it is started.
    control.recminutes = 30;
    std::string lastshown;
    // The stop path empties the time before the test can look at it, so the last text that was not
    // empty is kept here.
    window.onshow = [&] {
        if (!control.view().timetext.empty())
            lastshown = control.view().timetext;
    };
    control.startbuttonClick(true);
    // 30 minutes are 86400000 frames. The encoder is given the limit too, so the length of the
    // file does not hang on the timer.
    EXPECT_EQ(mp3.framelimit, 30LL * 60 * 48000);
    for (int i = 0; i < 10 * 60; ++i) {
        record(1);
        tick(1);
    }
    control.PauseButtonClick();
    clock.advanceseconds(10 * 60);
    control.PauseButtonClick();
    // 600 s before the pause and 1199 s after it make 1799 s, one short of the 1800 that end the
    // recording.
    for (int i = 0; i < 20 * 60 - 1; ++i) {
        record(1);
        tick(1);
    }
    EXPECT_FALSE(window.ended);
    EXPECT_EQ(control.view().timetext, "00:29:59");
    // The encoder's report of its last frame ends the recording at once, not at the next tick.
    record(1);
    EXPECT_TRUE(window.ended);
    EXPECT_EQ(window.exitcode, 0);
    EXPECT_EQ(lastshown, "00:30:00");
    EXPECT_EQ(window.delayed, 1000);
    EXPECT_EQ(mp3.stops, 1);
    expectidle();
}

TEST_F(RecordingControlTest, OneMinuteShowsItsFinalTime)
{
    control.recminutes = 1;
    std::vector<std::string> shown;
    window.onshow = [&] { shown.push_back(control.view().timetext); };
    control.startbuttonClick(true);
    // One report of 2880000 frames reaches the limit and no tick follows, so the report itself has
    // to show the full minute before the stop clears it.
    record(60);
    ASSERT_TRUE(window.ended);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2], "00:01:00");  // then the stop path empties it
}

TEST_F(RecordingControlTest, MoreThanADayShowsHoursModulo24ButCountsEverySecond)
{
    // 1501 minutes are 90060 s. Set directly, the field takes more than the 1440 that takeminutes
    // allows.
    control.recminutes = 25 * 60 + 1;
    control.startbuttonClick(true);
    // 89940 s show as 00:59:00 and 60 s more, 25 hours, as 01:00:00. The end comes only at 90060
    // s, so it must be judged by the full count and not by the time shown.
    record(24 * 3600 + 59 * 60);
    tick(0);
    EXPECT_EQ(control.view().timetext, "00:59:00");
    record(60);
    tick(0);
    EXPECT_EQ(control.view().timetext, "01:00:00");
    EXPECT_FALSE(window.ended);
    record(60);
    EXPECT_TRUE(window.ended);
}

TEST_F(RecordingControlTest, ZeroOrNoMinutesMeanNoTimedEnd)
{
    for (const int minutes : {0, -1}) {
        control.recminutes = minutes;
        control.startbuttonClick(true);
        // A frame limit of 0 tells the encoder that there is no limit; the -1 for no minutes must
        // not reach it as a negative count.
        EXPECT_EQ(mp3.framelimit, 0);
        // Three days are 12441600000 frames, more than 32 bits hold, so the count has to stay 64
        // bits wide on its whole way.
        record(3 * 86400);
        tick(1);
        EXPECT_FALSE(window.ended);
        EXPECT_TRUE(control.recording());
        control.stopbuttonClick();
    }
}

TEST_F(RecordingControlTest, AnExistingFileIsNeverTheNewName)
{
    // The clock stands still, so the plain name is taken already. The numbers start at (2) for the
    // second file, and the first free one is (3).
    folders.files = {"/docs/TBAR audio recordings/Audio 2023-03-15 12-00-00.mp3",
                     "/docs/TBAR audio recordings/Audio 2023-03-15 12-00-00 (2).mp3"};
    control.startbuttonClick(true);
    EXPECT_EQ(mp3.filename, "/docs/TBAR audio recordings/Audio 2023-03-15 12-00-00 (3).mp3");
}

TEST_F(RecordingControlTest, ManualStartFailureShowsTheBoxAndTheReason)
{
    // The fake is told to fail its start and to give this reason. A start by hand puts it in a box
    // and in the view, and the window stays open.
    mp3.failrun = true;
    mp3.runfailure = "Could not open the input device \"x\": No such entity";
    control.startbuttonClick(true);
    // The whole reason in the box, not a word about an encoder.
    EXPECT_EQ(window.messages, std::vector<std::string>{mp3.runfailure});
    EXPECT_EQ(control.view().errmsg, mp3.runfailure);
    EXPECT_TRUE(window.errors.empty());
    EXPECT_FALSE(window.ended);
    expectidle();
}

TEST_F(RecordingControlTest, ScheduledRunThatCannotRecordEndsWithAFailure)
{
    control.recminutes = 1;
    mp3.failrun = true;
    mp3.runfailure = "Could not reach the sound server: Connection refused";
    control.startscheduled();
    EXPECT_TRUE(window.messages.empty());  // no box that nobody is there to close
    EXPECT_EQ(control.view().errmsg, mp3.runfailure);
    // A scheduled run tells its reason through the window's errors instead of a box, which would
    // hold up the end until somebody closed it.
    EXPECT_EQ(window.errors, std::vector<std::string>{mp3.runfailure});
    EXPECT_EQ(window.delayed, TRecordingControl::failureshowms);
    EXPECT_TRUE(window.ended);
    EXPECT_EQ(window.exitcode, 1);
}

TEST_F(RecordingControlTest, ScheduledRunWhoseRecordingFailsEndsWithAFailure)
{
    control.recminutes = 5;
    control.startscheduled();
    ASSERT_TRUE(control.recording());
    // The fake does not change its state by itself, so the test sets it idle first, as for an
    // encoder that has ended by the time its failure is told.
    mp3.state = TEncoderStatus::idle;
    control.encoderfailed(mp3, "The sound server stopped: Connection terminated");
    EXPECT_EQ(window.errors, std::vector<std::string>{"The sound server stopped: Connection terminated"});
    EXPECT_TRUE(window.ended);
    EXPECT_EQ(window.exitcode, 1);
    expectidle();
}

TEST_F(RecordingControlTest, ScheduledRunWithoutMinutesDoesNothing)
{
    // Here 0 and -1 mean that there is nothing to start, whereas the start button takes the same
    // values as a recording without an end.
    for (const int minutes : {0, -1}) {
        control.recminutes = minutes;
        control.startscheduled();
        EXPECT_EQ(mp3.runs, 0);
        EXPECT_FALSE(window.ended);
    }
}

TEST_F(RecordingControlTest, HandedMinutesStartAnIdleRecorderAndLeaveARunningOne)
{
    // The range is that of the command line, and the message is the same. 65537 would pass as 1 if
    // it were cut to 16 bits.
    for (const int minutes : {0, -5, 1441, 65537}) {
        const HandOverAnswer refused = control.takeminutes(minutes);
        EXPECT_EQ(refused.outcome, RunOutcome::badCommandLine) << minutes;
        EXPECT_EQ(refused.message, badMinutesMessage(std::to_string(minutes)));
    }
    EXPECT_EQ(mp3.runs, 0);

    // A default answer stands for success: the recording runs, limited to 2 minutes, or 5760000
    // frames.
    EXPECT_EQ(control.takeminutes(2), HandOverAnswer{});
    EXPECT_TRUE(control.recording());
    EXPECT_EQ(mp3.framelimit, 2LL * 60 * 48000);

    // The running recording keeps its own 2 minutes; the 7 are turned down rather than put in
    // their place or kept for later.
    EXPECT_EQ(control.takeminutes(7),
              (HandOverAnswer{RunOutcome::recorderBusy, "A recording is already running; it goes on."}));
    EXPECT_EQ(mp3.runs, 1);
    EXPECT_EQ(control.recminutes, 2);
    EXPECT_TRUE(control.recording());

    control.stopbuttonClick();
    mp3.failrun = true;
    mp3.runfailure = "Could not create \"x.mp3\": Read-only file system";
    // The reason goes back as the answer to whoever handed the minutes over, so no box opens here.
    EXPECT_EQ(control.takeminutes(3), (HandOverAnswer{RunOutcome::failed, mp3.runfailure}));
    EXPECT_TRUE(window.messages.empty());
    EXPECT_FALSE(window.ended);  // the recorder was running before; it stays
}

// The chosen input as the fake server lists it, and the user's answer to the question.
class FakeRecordingInput final : public IRecordingInput {
public:
    // The name of the chosen input while it is gone; no value means that it is there.
    std::optional<std::string> missing;
    bool answerYes = false;
    std::vector<std::string> questions;
    int defaultsChosen = 0;

    std::optional<std::string> missingInput() override { return missing; }
    bool askYesNo(const std::string& question) override
    {
        questions.push_back(question);
        return answerYes;
    }
    // Clears the missing name as well, so a control that asks again after the choice finds an
    // input it can record.
    void chooseDefaultInput() override
    {
        ++defaultsChosen;
        missing.reset();
    }
};

// The same fixture with a chosen input that is not there, so every start has to deal with that
// before an encoder is run.
class MissingInputTest : public RecordingControlTest {
protected:
    MissingInputTest()
    {
        // The base class has already built the control without an input, so the input is joined to
        // it here, before a test can start anything.
        input.missing = "USB radio";
        control.useInput(input);
    }

    FakeRecordingInput input;
    const std::string said = "The input \"USB radio\" is not available; nothing was recorded.";
};

TEST_F(MissingInputTest, TimedRunRecordsNothingAndEndsWithItsCode)
{
    control.recminutes = 5;
    control.startscheduled();
    EXPECT_EQ(mp3.runs, 0);
    // A timed run asks nothing, since a question would wait for an answer. It does not turn to the
    // default input by itself either, but ends with the code for a missing input.
    EXPECT_TRUE(input.questions.empty());
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(window.errors, std::vector<std::string>{said});
    EXPECT_EQ(control.view().errmsg, said);
    EXPECT_TRUE(window.ended);
    EXPECT_EQ(window.exitcode, exitCodeOf(RunOutcome::inputMissing));
    expectidle();
}

TEST_F(MissingInputTest, HandedMinutesAnswerThatTheInputIsMissing)
{
    EXPECT_EQ(control.takeminutes(5), (HandOverAnswer{RunOutcome::inputMissing, said}));
    EXPECT_EQ(mp3.runs, 0);
    EXPECT_TRUE(input.questions.empty());
    EXPECT_FALSE(window.ended);
    // The 5 minutes are not kept, so a later start by hand does not become a timed recording.
    EXPECT_EQ(control.recminutes, -1);
    expectidle();
}

TEST_F(MissingInputTest, InteractiveStartAsksWhetherToRecordTheDefaultInput)
{
    const struct {
        bool yes;
        int runs;
        int defaultsChosen;
    } table[] = {{false, 0, 0}, {true, 1, 1}};
    // The rows share one control and their order matters: the counts add up over the rounds, and a
    // yes leaves a recording running. The missing name is set anew each time because a yes clears
    // it.
    for (const auto& c : table) {
        input.missing = "USB radio";
        input.questions.clear();
        input.answerYes = c.yes;
        control.startbuttonClick(true);
        ASSERT_EQ(input.questions.size(), 1U);
        EXPECT_NE(input.questions.front().find("\"USB radio\""), std::string::npos);
        EXPECT_EQ(mp3.runs, c.runs) << c.yes;
        EXPECT_EQ(input.defaultsChosen, c.defaultsChosen) << c.yes;
        EXPECT_EQ(control.recording(), c.yes);
        EXPECT_FALSE(window.ended);
    }
}

TEST_F(RecordingControlTest, ShowsPauseAndTheFileWritten)
{
    control.startbuttonClick(true);
    EXPECT_FALSE(control.view().paused);
    EXPECT_EQ(control.view().lastFile, "");
    control.PauseButtonClick();
    EXPECT_TRUE(control.view().paused);
    control.PauseButtonClick();
    EXPECT_FALSE(control.view().paused);
    // The stop comes out of a pause on purpose: it has to clear the paused mark too, not only end
    // the file.
    control.PauseButtonClick();
    control.stopbuttonClick();
    EXPECT_FALSE(control.view().paused);
    EXPECT_EQ(control.view().lastFile, mp3.filename);
    control.startbuttonClick(true);  // a new recording: no file to show until it ends
    EXPECT_EQ(control.view().lastFile, "");
}

TEST_F(RecordingControlTest, SoundLostByTheServerIsShownInSeconds)
{
    control.recminutes = 1;
    control.startscheduled();
    // 144000 frames at 48000 a second are 3.0 s.
    control.soundLost(144000);
    EXPECT_EQ(control.view().overruns, "Lost: 3.0 s");
    EXPECT_EQ(control.view().overrunshint, "The sound server dropped 3.0 s of the input during this recording.");
    record(60);
    // The loss is told again as an error when the timed recording ends, but the exit code stays 0
    // because the recording itself was completed.
    EXPECT_EQ(window.errors, std::vector<std::string>{control.view().overrunshint});
    EXPECT_EQ(window.exitcode, 0);
}

TEST_F(RecordingControlTest, SaveAsChangeDuringRecordingActsOnTheRunningEncoder)
{
    control.startbuttonClick(true);
    // The new type counts from the next start. The stop goes to the encoder that was started, so
    // mp3 is stopped and its file completed, not wma.
    control.saveastype = TSaveAsType::wma;
    control.stopbuttonClick();
    EXPECT_EQ(mp3.stops, 1);
    EXPECT_EQ(wma.stops, 0);
    control.startbuttonClick(true);
    EXPECT_EQ(wma.runs, 1);
    EXPECT_TRUE(wma.filename.ends_with(".wma"));
}

TEST_F(RecordingControlTest, OverrunsCountOverRecordings)
{
    control.startbuttonClick(true);
    control.captureOverrun();
    control.stopbuttonClick();
    control.startbuttonClick(true);
    // The first overrun is still counted after the new start, which gives 2. An overrun comes
    // without a length, so the view shows a number of times here and not seconds as for soundLost.
    control.captureOverrun();
    EXPECT_EQ(control.view().overruns, "Lost: 2");
    EXPECT_EQ(control.view().overrunshint, "Sound was lost 2 times: the recording could not keep up with the input");
}

TEST_F(RecordingControlTest, WorkerFailureIsShownAndStops)
{
    control.startbuttonClick(true);
    mp3.state = TEncoderStatus::idle;
    control.encoderfailed(mp3, "Could not write the file");
    EXPECT_EQ(control.view().errmsg, "Could not write the file");
    EXPECT_EQ(window.messages, std::vector<std::string>{"Could not write the file"});
    expectidle();
    // The error text outlives the failed recording so that it can be read; the next start clears
    // it.
    control.startbuttonClick(true);
    EXPECT_EQ(control.view().errmsg, "");
}

TEST_F(RecordingControlTest, LateFailureOfAnEarlierFileLeavesTheNewRecording)
{
    control.startbuttonClick(true);
    control.stopbuttonClick();
    control.saveastype = TSaveAsType::ogg;
    control.startbuttonClick(true);
    // By now ogg is recording, so the failure of mp3 is shown but must not stop the file being
    // written.
    control.encoderfailed(mp3, "Disk full");
    EXPECT_EQ(control.view().errmsg, "Disk full");
    EXPECT_TRUE(control.recording());
}
