#pragma once
#include "recorder/logic/audiofilewriter.h"
#include "recorder/logic/captureport.h"
#include "recorder/logic/mainthreadqueue.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A stream that gives a fixed number of frames at each read and a fixed number still held at a
// stop or pause. Every frame it gives carries its own number (both samples), so a test can tell
// which frames were written.
class FakeCaptureStream final : public ICaptureStream {
public:
    struct Script {
        std::size_t framesPerRead = 1000;
        std::size_t heldFrames = 300;  // what readUpTo gives
        int overrunAtRead = -1;  // the read (from 0) that reports an overrun
        std::vector<std::pair<int, long long>> lostAtRead;  // (read, frames): sound lost at that read
    };

    explicit FakeCaptureStream(Script script, std::atomic<int>* live = nullptr) : m_script(script), m_live(live)
    {
        if (m_live)
            ++*m_live;
    }
    ~FakeCaptureStream() override
    {
        if (m_live)
            --*m_live;
    }
    FakeCaptureStream(const FakeCaptureStream&) = delete;
    FakeCaptureStream& operator=(const FakeCaptureStream&) = delete;

    bool read(std::vector<std::int16_t>& samples, int) override
    {
        // As a real stream waits for its next block.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        give(samples, m_script.framesPerRead);
        for (const auto& [read, frames] : m_script.lostAtRead)
            if (read == reads)
                m_lost += frames;
        return reads++ == m_script.overrunAtRead;
    }
    long long lostFrames() const override { return m_lost; }
    void readUpTo(std::vector<std::int16_t>& samples, std::chrono::steady_clock::time_point) override
    {
        ++readsUpTo;
        give(samples, m_script.heldFrames);
    }
    void pause() override { ++pauses; }
    void resume() override { ++resumes; }

    std::atomic<int> reads{0}, readsUpTo{0}, pauses{0}, resumes{0};
    std::atomic<long long> given{0};  // frames given so far

private:
    void give(std::vector<std::int16_t>& samples, std::size_t frames)
    {
        for (std::size_t i = 0; i < frames; ++i) {
            const auto number = static_cast<std::int16_t>(given++ % 30000);
            samples.push_back(number);
            samples.push_back(number);
        }
    }

    Script m_script;
    std::atomic<int>* m_live;
    long long m_lost = 0;
};

// Opens scripted streams, or fails to open with a reason.
class FakeCapturePort final : public ICapturePort {
public:
    FakeCaptureStream::Script script;
    std::string openFailure;  // non-empty: openStream throws this
    std::vector<std::string> opened;  // the sources asked for
    std::vector<TCaptureSource> sources;
    std::atomic<FakeCaptureStream*> lastStream{nullptr};  // valid while its opener holds it
    std::atomic<int> live{0};  // streams open now

    std::unique_ptr<ICaptureStream> openStream(const std::string& source) override
    {
        const std::lock_guard lock(m_mutex);
        opened.push_back(source);
        if (!openFailure.empty())
            throw std::runtime_error(openFailure);
        auto stream = std::make_unique<FakeCaptureStream>(script, &live);
        lastStream = stream.get();
        return stream;
    }
    std::vector<TCaptureSource> listSources() override { return sources; }

private:
    std::mutex m_mutex;
};

// Keeps what it was given; fails a write once it holds more than failAfterFrames, if set.
class FakeAudioFileWriter final : public IAudioFileWriter {
public:
    struct Record {
        std::vector<std::int16_t> samples;
        bool finished = false;
        std::vector<RecordingChapter> chapters;
    };
    explicit FakeAudioFileWriter(Record& record, long long failAfterFrames = -1)
        : m_record(record), m_failAfterFrames(failAfterFrames)
    {}

    void write(const std::int16_t* samples, std::size_t frames) override
    {
        if (m_failAfterFrames >= 0 && static_cast<long long>(m_record.samples.size() / 2) >= m_failAfterFrames)
            throw std::runtime_error("No space left on device");
        m_record.samples.insert(m_record.samples.end(), samples, samples + frames * 2);
    }
    void setChapters(const std::vector<RecordingChapter>& chapters) override { m_record.chapters = chapters; }
    void finish() override { m_record.finished = true; }

private:
    Record& m_record;
    long long m_failAfterFrames;
};

// Holds the posted work until the test runs it, as the main thread would.
class FakeMainThreadQueue final : public IMainThreadQueue {
public:
    void post(std::function<void()> work) override
    {
        const std::lock_guard lock(m_mutex);
        m_waiting.push_back(std::move(work));
    }
    // Runs what waits now, in order.
    void runWaiting()
    {
        std::vector<std::function<void()>> work;
        {
            const std::lock_guard lock(m_mutex);
            work.swap(m_waiting);
        }
        for (auto& item : work)
            item();
    }

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_waiting;
};
