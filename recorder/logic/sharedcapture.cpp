/*
 * Lets a level display and a recording share one input. Each block a RecordingStream reads is also
 * handed to the taps of the same source; a LevelStream takes its sound from its tap while an
 * unpaused recording feeds it, and otherwise from a stream of its own. m_mutex guards the lists of
 * recordings and taps, and each tap's own mutex guards its waiting sound. The streams keep a
 * reference to the SharedCapture, which must outlive them.
 */
#include "recorder/logic/sharedcapture.h"

#include <algorithm>
#include <condition_variable>

// What a recording hands one level stream.
struct SharedCapture::Tap {
    explicit Tap(std::string tapSource) : source(std::move(tapSource)) {}
    const std::string source;
    std::mutex mutex;
    std::condition_variable arrived;
    // Samples not yet taken, guarded by mutex; hand() cuts them to the newest tapSamples.
    std::vector<std::int16_t> waiting;
};

class SharedCapture::RecordingStream final : public ICaptureStream {
public:
    RecordingStream(SharedCapture& shared, std::unique_ptr<ICaptureStream> stream, std::string source)
        : m_shared(shared), m_stream(std::move(stream)), m_source(std::move(source))
    {
        m_shared.add(this, m_source);
    }
    // Signs off before the object goes, so that m_recordings keeps no pointer to a destroyed
    // stream and level streams stop waiting for its sound.
    ~RecordingStream() override { m_shared.remove(this); }
    RecordingStream(const RecordingStream&) = delete;
    RecordingStream& operator=(const RecordingStream&) = delete;

    bool read(std::vector<std::int16_t>& samples, int timeoutMs) override
    {
        // The caller's vector may already hold sound; only what this read appends from here on is
        // handed to the taps.
        const std::size_t start = samples.size();
        const bool overrun = m_stream->read(samples, timeoutMs);
        m_shared.hand(m_source, samples.data() + start, samples.size() - start);
        return overrun;
    }
    void readUpTo(std::vector<std::int16_t>& samples, std::chrono::steady_clock::time_point moment) override
    {
        const std::size_t start = samples.size();
        m_stream->readUpTo(samples, moment);
        m_shared.hand(m_source, samples.data() + start, samples.size() - start);
    }
    long long lostFrames() const override { return m_stream->lostFrames(); }
    // While paused the level display reads on its own again.
    void pause() override
    {
        // The mark follows the pause, so this recording keeps level streams off the input until
        // its own stream is paused. resume() likewise marks last.
        m_stream->pause();
        m_shared.setPaused(this, true);
    }
    void resume() override
    {
        m_stream->resume();
        m_shared.setPaused(this, false);
    }

private:
    SharedCapture& m_shared;
    std::unique_ptr<ICaptureStream> m_stream;
    std::string m_source;
};

class SharedCapture::LevelStream final : public ICaptureStream {
public:
    LevelStream(SharedCapture& shared, std::string source)
        : m_shared(shared), m_tap(std::make_shared<Tap>(std::move(source)))
    {
        // An input that cannot be opened says so at once.
        if (!m_shared.recordingFeeds(m_tap->source))
            m_own = m_shared.m_adapter.openStream(m_tap->source);
        // Added last: if opening throws, the destructor does not run, and a tap added earlier
        // would stay in the list.
        m_shared.add(m_tap);
    }
    ~LevelStream() override { m_shared.remove(m_tap); }
    LevelStream(const LevelStream&) = delete;
    LevelStream& operator=(const LevelStream&) = delete;

    bool read(std::vector<std::int16_t>& samples, int timeoutMs) override
    {
        if (m_shared.recordingFeeds(m_tap->source)) {
            m_own.reset();
            std::unique_lock lock(m_tap->mutex);
            // The condition covers sound that came before the wait as well as wake-ups without
            // sound. After a timeout with nothing waiting, samples stays as it was.
            m_tap->arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                    [this] { return !m_tap->waiting.empty(); });
            samples.insert(samples.end(), m_tap->waiting.begin(), m_tap->waiting.end());
            m_tap->waiting.clear();
            return false;
        }
        {
            // Sound a finished recording handed over is older than what the stream brings.
            const std::lock_guard lock(m_tap->mutex);
            m_tap->waiting.clear();
        }
        if (!m_own)
            m_own = m_shared.m_adapter.openStream(m_tap->source);
        m_own->read(samples, timeoutMs);
        return false;
    }
    void readUpTo(std::vector<std::int16_t>&, std::chrono::steady_clock::time_point) override {}
    // Drops the stream; a later read opens a new one if no recording feeds the tap, so resume()
    // has nothing to do.
    void pause() override { m_own.reset(); }
    void resume() override {}

private:
    SharedCapture& m_shared;
    std::shared_ptr<Tap> m_tap;
    std::unique_ptr<ICaptureStream> m_own;
};

// The input is opened before the RecordingStream is made, so a failed open leaves no entry in
// m_recordings.
std::unique_ptr<ICaptureStream> SharedCapture::openStream(const std::string& source)
{
    return std::make_unique<RecordingStream>(*this, m_adapter.openStream(source), source);
}

std::unique_ptr<ICaptureStream> SharedCapture::openLevelStream(const std::string& source)
{
    return std::make_unique<LevelStream>(*this, source);
}

bool SharedCapture::recordingFeeds(const std::string& source)
{
    const std::lock_guard lock(m_mutex);
    return std::any_of(m_recordings.begin(), m_recordings.end(),
                       [&](const Recording& r) { return r.source == source && !r.paused; });
}

void SharedCapture::hand(const std::string& source, const std::int16_t* samples, std::size_t count)
{
    if (count == 0)
        return;
    // Held over the whole loop so that no tap is added or removed meanwhile. The tap's mutex is
    // taken inside it, so code that holds a tap's mutex must not call recordingFeeds: the reversed
    // order could deadlock.
    const std::lock_guard lock(m_mutex);
    for (const auto& tap : m_taps) {
        if (tap->source != source)
            continue;
        {
            const std::lock_guard tapLock(tap->mutex);
            tap->waiting.insert(tap->waiting.end(), samples, samples + count);
            // A level stream that does not read must not let its tap grow: at 10 samples over
            // tapSamples, the 10 oldest go.
            if (tap->waiting.size() > tapSamples)
                tap->waiting.erase(tap->waiting.begin(),
                                   tap->waiting.begin() +
                                       static_cast<std::ptrdiff_t>(tap->waiting.size() - tapSamples));
        }
        // Told once the lock is free, so that the level stream wakes to take the sound at once
        // rather than to wait for the lock.
        tap->arrived.notify_all();
    }
}

void SharedCapture::add(RecordingStream* recording, const std::string& source)
{
    const std::lock_guard lock(m_mutex);
    m_recordings.push_back({recording, source, false});
}

void SharedCapture::remove(RecordingStream* recording)
{
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_recordings, [&](const Recording& r) { return r.stream == recording; });
}

void SharedCapture::setPaused(RecordingStream* recording, bool paused)
{
    const std::lock_guard lock(m_mutex);
    for (Recording& r : m_recordings)
        if (r.stream == recording)
            r.paused = paused;
}

void SharedCapture::add(const std::shared_ptr<Tap>& tap)
{
    const std::lock_guard lock(m_mutex);
    m_taps.push_back(tap);
}

void SharedCapture::remove(const std::shared_ptr<Tap>& tap)
{
    const std::lock_guard lock(m_mutex);
    // Compares pointers, so another level stream's tap on the same source stays.
    std::erase(m_taps, tap);
}
