#pragma once
#include "recorder/logic/audiofilewriter.h"
#include "recorder/logic/captureport.h"
#include "recorder/logic/mainthreadqueue.h"
#include "recorder/logic/recorderports.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// What an encoder worker tells its owner, always on the main thread; those of an earlier
// recording are dropped once a new one has started. Any of them may be left empty.
struct EncoderEvents {
    // The capture found more sound waiting than its buffer holds.
    std::function<void()> overrun;
    std::function<void(const std::string& text)> failed;
    // The frames written so far into the current file: every half second, at a pause, at the
    // frame limit and when the recording ends.
    std::function<void(long long frames)> recorded;
    // The sound lost so far in the current recording, in frames: dropped by the sound server in a
    // stall, or by the capture in an overrun. Told each time it grows.
    std::function<void(long long frames)> lost;
    // The worker has ended and its file is complete.
    std::function<void()> finished;
};

// An encoder that captures from one source and writes one file through a writer, both in a
// worker thread of its own.
class EncoderWorker final : public IEncoder {
public:
    using WriterFactory = AudioFileWriterFactory;
    // Gives the name of the source to record at each start (empty: the server's default).
    using SourceChoice = std::function<std::string()>;
    // Gives the tags of a recording about to start from that source (empty: the default), with the
    // station it records (empty when none is known).
    using TagChoice = std::function<RecordingTags(const std::string& source, const std::string& station)>;

    EncoderWorker(ICapturePort& capture, WriterFactory makeWriter, SourceChoice source, IMainThreadQueue& mainThread,
                  EncoderEvents events = {});
    // Stops a running recording and waits until its file is complete.
    ~EncoderWorker() override;
    EncoderWorker(const EncoderWorker&) = delete;
    EncoderWorker& operator=(const EncoderWorker&) = delete;

    void setEvents(EncoderEvents events) { m_events = std::move(events); }
    void setTagChoice(TagChoice tags) { m_tagChoice = std::move(tags); }
    void setStation(const std::string& station) override { m_station = station; }
    void setTitle(const std::string& title) override;

    TEncoderStatus status() const override;
    void setfilename(const std::string& fileName) override { m_fileName = fileName; }
    void setquality(const EncoderQuality& quality) override { m_quality = quality; }
    void setframelimit(long long frames) override { m_frameLimit = frames; }
    void run() override;
    void stop() override;
    void pause() override;
    void resume() override;

    // Waits until the worker has ended (for tests and for the end of the program).
    void waitUntilIdle();

private:
    using Clock = std::chrono::steady_clock;
    // How many frames are written between two reports of the frames written.
    static constexpr long long recordedReportFrames = ICaptureStream::rate / 2;
    struct Job {
        std::string fileName;
        EncoderQuality quality;
        std::string source;
        RecordingTags tags;
        long long frameLimit = 0;
        unsigned stamp = 0;
    };

    void work(Job job);
    void record(ICaptureStream& stream, IAudioFileWriter& writer, const Job& job, long long& written);
    // Tells the owner of the frames written so far.
    void tellRecorded(const Job& job, long long frames);
    // Tells the sound the stream has lost, when it has grown since last told.
    void tellLost(const ICaptureStream& stream, const Job& job, long long& told);
    // The running recording's chapters for a file of that many frames.
    std::vector<RecordingChapter> chapters(long long written);
    // Blocks the worker while paused; false when it should end.
    bool holdWhilePaused(ICaptureStream& stream);
    // Runs the work on the main thread while this worker lives and no newer recording has started.
    void postForRecording(unsigned stamp, std::function<void(const EncoderEvents&)> work);

    ICapturePort& m_capture;
    WriterFactory m_makeWriter;
    SourceChoice m_source;
    TagChoice m_tagChoice;
    std::string m_station;
    IMainThreadQueue& m_mainThread;
    EncoderEvents m_events;
    // Work posted to the main thread finds the worker through this, and nothing once it is gone.
    std::shared_ptr<EncoderWorker*> m_self;
    std::string m_fileName;
    EncoderQuality m_quality;
    long long m_frameLimit = 0;
    std::thread m_worker;
    std::atomic<bool> m_running{false};
    std::atomic<unsigned> m_stamp{0};
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_started = false;
    std::string m_startFailure;
    bool m_stopRequested = false;
    bool m_pauseRequested = false;
    bool m_paused = false;
    Clock::time_point m_requestMoment;  // when the stop or pause was asked for
    std::string m_title;  // the stream title told last
    std::vector<RecordingChapter> m_chapters;  // of the running recording
    std::atomic<long long> m_written{0};  // frames written into the running recording's file
};
