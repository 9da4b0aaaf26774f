/*
 * Runs EncoderWorker against a fake input stream and a fake file writer, and checks which frames
 * reach the file and what the owner is told. The worker records beside the test, so a test waits
 * for frames, a pause or the idle state before it looks at the file. Its events go into a queue
 * and reach the fixture only when runWaiting is called, so what was reported, lost or failed is
 * checked after that call. The fake sound is numbered by frame, which lets a test find a gap, a
 * repeat or a wrong order.
 */
#include "recorder/logic/encoderworker.h"

#include "recorder/logic/recordingtags.h"
#include "tests/support/fakecapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>
#include <thread>

namespace {

class EncoderWorkerTest : public testing::Test {
protected:
    // Builds a worker on the fakes, with events that only note what they were told. The -1 stands
    // for a writer that does not fail; another value is the number of frames after which it does.
    std::unique_ptr<EncoderWorker> makeWorker(long long failAfterFrames = -1)
    {
        EncoderEvents events;
        events.overrun = [this] { ++overruns; };
        events.failed = [this](const std::string& text) { failures.push_back(text); };
        events.recorded = [this](long long frames) { reported.push_back(frames); };
        events.finished = [this] { ++finishes; };
        events.lost = [this](long long frames) { lost.push_back(frames); };
        return std::make_unique<EncoderWorker>(
            capture,
            [this, failAfterFrames](const std::string& fileName, const EncoderQuality&, const RecordingTags& tags) {
                fileNames.push_back(fileName);
                writtenTags.push_back(tags);
                return std::make_unique<FakeAudioFileWriter>(file, failAfterFrames);
            },
            [] { return std::string("line"); }, mainThread, std::move(events));
    }

    // Lets the worker read until it has given at least this many frames.
    void recordUntil(long long frames)
    {
        // There is no stream until the worker has opened one, hence the null check. The count is
        // of frames given out, which may be ahead of those written, and the wait has no time
        // limit, so the recording must be able to reach it.
        while (capture.lastStream.load() == nullptr || capture.lastStream.load()->given < frames)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Two samples make one frame, since the sound is stereo.
    long long framesWritten() const { return static_cast<long long>(file.samples.size() / 2); }
    // Every frame given was written once, in order.
    bool writtenInOrder() const
    {
        // Frame n carries n modulo 30000, which fits into 16 bits: frame 30001 holds 1. Only the
        // first sample of each frame is compared.
        for (std::size_t i = 0; i < file.samples.size(); i += 2)
            if (file.samples[i] != static_cast<std::int16_t>((i / 2) % 30000))
                return false;
        return true;
    }

    FakeCapturePort capture;
    FakeMainThreadQueue mainThread;
    FakeAudioFileWriter::Record file;
    std::vector<std::string> fileNames;
    std::vector<std::string> failures;
    std::vector<long long> reported;
    std::vector<long long> lost;
    std::vector<RecordingTags> writtenTags;
    int overruns = 0;
    int finishes = 0;
};

TEST_F(EncoderWorkerTest, EndsAtExactlyItsFrameLimit)
{
    auto worker = makeWorker();
    worker->setfilename("/rec/a.mp3");
    // Not a multiple of 1000, so the last block has to be cut: the file must end at 2500 and not
    // at the end of a read.
    worker->setframelimit(2500);
    worker->run();
    // The input is already open when run returns, which is how a failure to open it can be given
    // straight to the caller.
    EXPECT_EQ(capture.opened, std::vector<std::string>{"line"});
    worker->waitUntilIdle();
    EXPECT_EQ(worker->status(), TEncoderStatus::idle);
    EXPECT_EQ(framesWritten(), 2500);
    EXPECT_TRUE(writtenInOrder());
    EXPECT_TRUE(file.finished);
    mainThread.runWaiting();
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), 2500);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(failures.empty());
}

// The owner hears of the frames written every half second of sound rather than at every read;
// the last report is the file's length.
TEST_F(EncoderWorkerTest, TheFramesWrittenAreToldEveryHalfSecondAndAtTheEnd)
{
    auto worker = makeWorker();
    worker->setfilename("/rec/c.mp3");
    worker->setframelimit(2 * 48000 + 500);
    worker->run();
    worker->waitUntilIdle();
    mainThread.runWaiting();
    // Half a second is 24000 frames. Four of these make 96000, and the 500 left over are told at
    // the end.
    EXPECT_EQ(reported, (std::vector<long long>{24000, 48000, 72000, 96000, 96500}));
}

TEST_F(EncoderWorkerTest, StopKeepsWhatTheStreamStillHeld)
{
    // Sound that the stream has taken in but not yet given out. The stop has to fetch it, or the
    // end of the recording would be cut off.
    capture.script.heldFrames = 300;
    auto worker = makeWorker();
    worker->setfilename("/rec/b.ogg");
    worker->run();
    recordUntil(3000);
    worker->stop();
    worker->waitUntilIdle();
    EXPECT_TRUE(file.finished);
    EXPECT_TRUE(writtenInOrder());
    // The last frames written are those the stream held at the stop.
    EXPECT_GE(framesWritten(), 3300);
    // Full reads add multiples of 1000 frames, so a remainder of 300 shows that the held frames
    // were written, and just once.
    EXPECT_EQ(framesWritten() % 1000, 300);
    mainThread.runWaiting();
    EXPECT_EQ(reported.back(), framesWritten());
}

TEST_F(EncoderWorkerTest, PauseWritesWhatWasHeldAndNothingWhilePaused)
{
    auto worker = makeWorker();
    worker->setfilename("/rec/c.wma");
    worker->run();
    recordUntil(2000);
    worker->pause();
    EXPECT_EQ(worker->status(), TEncoderStatus::paused);
    // Can be read without a further wait because pause returns only after the held sound has been
    // written; the remainder of 300 is that sound.
    const long long atPause = framesWritten();
    EXPECT_EQ(atPause % 1000, 300);
    // Gives a worker that went on writing the time to show it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(framesWritten(), atPause);
    worker->resume();
    recordUntil(atPause + 2000);
    worker->stop();
    worker->waitUntilIdle();
    EXPECT_GE(framesWritten(), atPause + 2000);
    EXPECT_TRUE(writtenInOrder());
    mainThread.runWaiting();
    EXPECT_EQ(reported.back(), framesWritten());
}

TEST_F(EncoderWorkerTest, PauseInsideAFrameLimitStillEndsAtTheLimit)
{
    auto worker = makeWorker();
    worker->setfilename("/rec/d.mp3");
    // The limit is for the whole file: frames from before the pause count, and the resume does not
    // start 5000 new ones.
    worker->setframelimit(5000);
    worker->run();
    recordUntil(1500);
    worker->pause();
    worker->resume();
    worker->waitUntilIdle();
    EXPECT_EQ(framesWritten(), 5000);
    EXPECT_TRUE(writtenInOrder());
}

// A title told before the start is the first chapter; each new one starts a chapter where the
// next sound goes into the file.
TEST_F(EncoderWorkerTest, EachTitleToldStartsAChapter)
{
    auto worker = makeWorker();
    worker->setfilename("/rec/e.mp3");
    worker->setframelimit(20000);
    worker->setTitle("Artist - First");
    worker->run();
    recordUntil(3000);
    // Paused, the worker has written what it took and writes nothing more.
    worker->pause();
    // Taken while nothing is written, so it is exactly the frame at which the next sound, and with
    // it the new chapter, begins.
    const long long atTitle = framesWritten();
    worker->setTitle("Artist - Second");
    // The same title told twice must not open a second chapter at the same place.
    worker->setTitle("Artist - Second");
    worker->resume();
    worker->waitUntilIdle();
    EXPECT_EQ(file.chapters, (std::vector<RecordingChapter>{{0, "Artist - First"}, {atTitle, "Artist - Second"}}));
}

TEST_F(EncoderWorkerTest, AnInputThatCannotOpenFailsTheStartAndMakesNoFile)
{
    capture.openFailure = "Could not open the input device \"line\": No such entity";
    auto worker = makeWorker();
    worker->setfilename("/rec/e.mp3");
    // Caught by hand to compare the text. The failure comes out of run itself and not as an event,
    // and it comes before the writer is asked for, so no empty file is left.
    try {
        worker->run();
        ADD_FAILURE() << "run did not throw";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), capture.openFailure);
    }
    EXPECT_EQ(worker->status(), TEncoderStatus::idle);
    EXPECT_TRUE(fileNames.empty());
}

TEST_F(EncoderWorkerTest, AFailedWriteEndsTheRecordingWithItsReasonAndACompleteFile)
{
    // There is neither a limit nor a stop here: the failed write alone has to end the recording,
    // still finish the file, and tell both the reason and the end.
    auto worker = makeWorker(2000);
    worker->setfilename("/rec/f.mp3");
    worker->run();
    worker->waitUntilIdle();
    EXPECT_TRUE(file.finished);
    mainThread.runWaiting();
    EXPECT_EQ(failures, std::vector<std::string>{"No space left on device"});
    EXPECT_EQ(finishes, 1);
}

TEST_F(EncoderWorkerTest, OverrunsAreTold)
{
    capture.script.overrunAtRead = 2;
    auto worker = makeWorker();
    worker->setfilename("/rec/g.mp3");
    worker->setframelimit(6000);
    worker->run();
    worker->waitUntilIdle();
    mainThread.runWaiting();
    EXPECT_EQ(overruns, 1);
}

TEST_F(EncoderWorkerTest, SoundTheStreamLostIsToldEachTimeItGrows)
{
    // Each pair is the number of a read and the frames lost there. The owner is told the total so
    // far: 4800, then 9600, then 105600. Reads without a new loss tell nothing.
    capture.script.lostAtRead = {{2, 4800}, {5, 4800}, {6, 96000}};
    auto worker = makeWorker();
    worker->setfilename("/rec/l.mp3");
    worker->setframelimit(9000);
    worker->run();
    worker->waitUntilIdle();
    mainThread.runWaiting();
    EXPECT_EQ(lost, (std::vector<long long>{4800, 9600, 105600}));
}

TEST_F(EncoderWorkerTest, TheWriterGetsTheTagsChosenAtTheStartWithTheStation)
{
    auto worker = makeWorker();
    std::vector<std::pair<std::string, std::string>> asked;
    // The choice is asked once per start, with the source and the station known at that moment.
    worker->setTagChoice([&asked](const std::string& source, const std::string& station) {
        asked.emplace_back(source, station);
        return makeRecordingTags(station, "Line In", CivilTime{2026, 12, 18, 2, 5, 9, 0});
    });
    worker->setfilename("/rec/t1.mp3");
    worker->setframelimit(1000);
    worker->run();
    worker->waitUntilIdle();
    // Told between two recordings, the station holds for the next one. The frame limit of 1000 is
    // still in force from the first run; without it the second would not end by itself.
    worker->setStation("Radio One");
    worker->setfilename("/rec/t2.mp3");
    worker->run();
    worker->waitUntilIdle();
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::string>>{{"line", ""}, {"line", "Radio One"}}));
    ASSERT_EQ(writtenTags.size(), 2u);
    // Without a station the name of the source opens the title, and the time goes down to the
    // minute: the 9 seconds do not appear.
    EXPECT_EQ(writtenTags[0].title, "Line In 2026-12-18 02:05");
    EXPECT_EQ(writtenTags[0].artist, "");
    EXPECT_EQ(writtenTags[1].title, "Radio One 2026-12-18 02:05");
    EXPECT_EQ(writtenTags[1].album, "Radio One");
}

TEST_F(EncoderWorkerTest, WithoutATagChoiceTheWriterGetsNoTags)
{
    auto worker = makeWorker();
    worker->setfilename("/rec/t3.mp3");
    worker->setframelimit(1000);
    worker->run();
    worker->waitUntilIdle();
    ASSERT_EQ(writtenTags.size(), 1u);
    // No choice was set, so the writer gets empty tags and the recording is made all the same.
    EXPECT_EQ(writtenTags[0].title, "");
}

TEST_F(EncoderWorkerTest, NothingIsToldOnceTheWorkerIsGone)
{
    auto worker = makeWorker();
    worker->setfilename("/rec/h.mp3");
    worker->setframelimit(1000);
    worker->run();
    worker->waitUntilIdle();
    // The events of the finished recording are still waiting in the queue. Once the worker is
    // destroyed they may be run but must not reach the owner, who may be gone as well.
    worker.reset();
    mainThread.runWaiting();
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(finishes, 0);
}

}  // namespace
