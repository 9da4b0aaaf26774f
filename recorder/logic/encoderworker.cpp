/*
 * Records in a worker thread, one recording at a time. run copies the settings into a Job, starts
 * work in the thread and waits until the input and the writer are open; record then reads, writes
 * and reports in a loop. stop, pause and resume set flags under m_mutex and signal m_changed, and
 * the worker looks at the flags between reads. Events go to the owner through the main thread
 * queue and reach the worker object through m_self.
 */
#include "recorder/logic/encoderworker.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

EncoderWorker::EncoderWorker(ICapturePort& capture, WriterFactory makeWriter, SourceChoice source,
                             IMainThreadQueue& mainThread, EncoderEvents events)
    : m_capture(capture), m_makeWriter(std::move(makeWriter)), m_source(std::move(source)), m_mainThread(mainThread),
      m_events(std::move(events)), m_self(std::make_shared<EncoderWorker*>(this))
{}

EncoderWorker::~EncoderWorker()
{
    stop();
    // The worker uses this object's members, and destroying a thread that is still joinable would
    // end the program.
    if (m_worker.joinable())
        m_worker.join();
}

TEncoderStatus EncoderWorker::status() const
{
    if (!m_running)
        return TEncoderStatus::idle;
    const std::lock_guard lock(m_mutex);
    // A pause that was asked for but not yet reached by the worker still counts as playing.
    return m_paused ? TEncoderStatus::paused : TEncoderStatus::playing;
}

void EncoderWorker::run()
{
    if (m_running)
        throw std::runtime_error("The encoder is busy");
    // A worker that ended by itself, as at the frame limit, is still joinable, and assigning a new
    // thread over it would end the program.
    if (m_worker.joinable())
        m_worker.join();
    {
        const std::lock_guard lock(m_mutex);
        m_stopRequested = false;
        m_pauseRequested = false;
        m_paused = false;
        m_started = false;
        m_startFailure.clear();
        m_written = 0;
        m_chapters.clear();
        // What plays as the recording starts is its first chapter.
        if (!m_title.empty())
            m_chapters.push_back({0, m_title});
    }
    // Set before the thread starts, or the wait below could take a worker not yet under way for
    // one that has failed.
    m_running = true;
    // The raised stamp makes reports still queued from an earlier recording fail the comparison in
    // postForRecording.
    Job job{m_fileName, m_quality, m_source ? m_source() : std::string{}, {}, m_frameLimit, ++m_stamp};
    if (m_tagChoice)
        job.tags = m_tagChoice(job.source, m_station);
    m_worker = std::thread(&EncoderWorker::work, this, std::move(job));
    // The caller shows the recording as running from here on: the sound must flow by then.
    std::unique_lock lock(m_mutex);
    // A recording so short that it is over before this wakes still counts as started, because work
    // leaves m_started set.
    m_changed.wait(lock, [this] { return m_started || !m_running; });
    if (m_started)
        return;
    const std::string reason = m_startFailure;
    lock.unlock();
    m_worker.join();
    throw std::runtime_error(reason);
}

void EncoderWorker::setTitle(const std::string& title)
{
    const std::lock_guard lock(m_mutex);
    // With 96000 frames written, a new title opens a chapter at frame 96000, two seconds into the
    // file.
    m_title = title;
    // A chapter starts where the next sound goes into the file.
    // The same title told again goes on in the same chapter.
    if (m_running && (m_chapters.empty() || m_chapters.back().title != title))
        m_chapters.push_back({m_written, title});
}

void EncoderWorker::stop()
{
    const std::lock_guard lock(m_mutex);
    // Only the first stop sets the moment; a repeated one, such as the destructor's, must not
    // stretch the sound that is kept.
    if (!m_stopRequested)
        m_requestMoment = Clock::now();
    m_stopRequested = true;
    m_changed.notify_all();
}

void EncoderWorker::pause()
{
    std::unique_lock lock(m_mutex);
    // A pause after a stop must not replace m_requestMoment, which marks where the stopped
    // recording ends.
    if (!m_running || m_stopRequested || m_pauseRequested)
        return;
    m_pauseRequested = true;
    m_requestMoment = Clock::now();
    // The recording may end instead of pausing, for example at the frame limit, so the worker's
    // end wakes this wait too.
    m_changed.wait(lock, [this] { return m_paused || !m_running; });
}

void EncoderWorker::resume()
{
    const std::lock_guard lock(m_mutex);
    m_pauseRequested = false;
    m_changed.notify_all();
}

// Locks m_mutex itself, so the caller must not hold it. The lock is needed because setTitle may
// add a chapter from another thread.
std::vector<RecordingChapter> EncoderWorker::chapters(long long written)
{
    const std::lock_guard lock(m_mutex);
    return tidyChapters(m_chapters, written);
}

void EncoderWorker::waitUntilIdle()
{
    if (m_worker.joinable())
        m_worker.join();
}

void EncoderWorker::postForRecording(unsigned stamp, std::function<void(const EncoderEvents&)> work)
{
    // The pointer is weak because a shared one would outlive the worker and still hold its old
    // address.
    m_mainThread.post([self = std::weak_ptr<EncoderWorker*>(m_self), stamp, work = std::move(work)] {
        const auto alive = self.lock();
        if (alive && (*alive)->m_stamp == stamp)
            work((*alive)->m_events);
    });
}

bool EncoderWorker::holdWhilePaused(ICaptureStream& stream)
{
    // Done before m_paused is set, so that a caller woken by that flag finds the stream already
    // paused.
    stream.pause();
    std::unique_lock lock(m_mutex);
    m_paused = true;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return !m_pauseRequested || m_stopRequested; });
    m_paused = false;
    if (m_stopRequested)
        return false;
    // Unlocked first, so that stop, status and setTitle do not have to wait for the stream.
    lock.unlock();
    stream.resume();
    return true;
}

void EncoderWorker::tellLost(const ICaptureStream& stream, const Job& job, long long& told)
{
    const long long lost = stream.lostFrames();
    // The value in told is the total last reported, and the event carries the new total, not the
    // increase: after 480, a further 480 is told as 960.
    if (lost <= told)
        return;
    told = lost;
    postForRecording(job.stamp, [lost](const EncoderEvents& events) {
        if (events.lost)
            events.lost(lost);
    });
}

void EncoderWorker::tellRecorded(const Job& job, long long frames)
{
    postForRecording(job.stamp, [frames](const EncoderEvents& events) {
        if (events.recorded)
            events.recorded(frames);
    });
}

void EncoderWorker::record(ICaptureStream& stream, IAudioFileWriter& writer, const Job& job, long long& written)
{
    std::vector<std::int16_t> samples;
    long long lostTold = 0;
    long long recordedTold = 0;
    // Writes what was taken, never past the limit; true once the limit is reached. The frames
    // written are told every half second, at once when asked or at the limit.
    const auto put = [&](bool tellNow) {
        long long frames = static_cast<long long>(samples.size() / ICaptureStream::channels);
        // With a limit of 48000, 47900 written and 480 taken, 100 frames are written and the other
        // 380 are dropped.
        if (job.frameLimit > 0)
            frames = std::min(frames, job.frameLimit - written);
        if (frames > 0) {
            writer.write(samples.data(), static_cast<std::size_t>(frames));
            written += frames;
            m_written = written;
        }
        samples.clear();
        const bool limitReached = job.frameLimit > 0 && written >= job.frameLimit;
        if (written != recordedTold && (tellNow || limitReached || written - recordedTold >= recordedReportFrames)) {
            recordedTold = written;
            tellRecorded(job, written);
        }
        return limitReached;
    };
    for (;;) {
        bool stopping = false;
        bool pausing = false;
        Clock::time_point moment;
        {
            // The flags are copied so that reading and writing run without the lock.
            const std::lock_guard lock(m_mutex);
            stopping = m_stopRequested;
            pausing = m_pauseRequested;
            moment = m_requestMoment;
        }
        if (stopping || pausing) {
            // What the server still holds was heard before the button was pressed.
            stream.readUpTo(samples, moment);
            // The order matters: the sound read so far is written first, then the limit or a stop
            // ends the recording, and only a pause goes on to the hold.
            if (put(true) || stopping || !holdWhilePaused(stream))
                return;
            continue;
        }
        if (stream.read(samples, ICaptureStream::latencyMs))
            m_mainThread.post([self = std::weak_ptr<EncoderWorker*>(m_self)] {
                const auto alive = self.lock();
                if (alive && (*alive)->m_events.overrun)
                    (*alive)->m_events.overrun();
            });
        tellLost(stream, job, lostTold);
        if (put(false))
            return;
    }
}

void EncoderWorker::work(Job job)
{
    // Both live outside the try block so that the handler can still complete the file with the
    // frames counted in written.
    std::unique_ptr<IAudioFileWriter> writer;
    long long written = 0;
    bool started = false;
    std::string failure;
    try {
        // The input first: a device that cannot be opened leaves no file behind.
        const std::unique_ptr<ICaptureStream> stream = m_capture.openStream(job.source);
        writer = m_makeWriter(job.fileName, job.quality, job.tags);
        {
            const std::lock_guard lock(m_mutex);
            m_started = started = true;
            m_changed.notify_all();
        }
        record(*stream, *writer, job, written);
        writer->setChapters(chapters(written));
        writer->finish();
    } catch (const std::exception& error) {
        failure = error.what();
        // The frames written up to the failure, told if they were not yet.
        if (written > 0)
            tellRecorded(job, written);
        // Keep what was written a complete file.
        if (writer) {
            // A second failure here is dropped, so the owner hears of the first one.
            try {
                writer->setChapters(chapters(written));
                writer->finish();
            } catch (const std::exception&) {}
        }
    }
    // The writer goes before its file may be removed, and before m_running tells others that the
    // recording is over.
    writer.reset();
    // A file that failed before it received any sound is no recording.
    if (started && !failure.empty() && written == 0)
        std::remove(job.fileName.c_str());
    {
        const std::lock_guard lock(m_mutex);
        // A failure before the start is thrown by run in the caller's thread; a later one goes out
        // as the failed event.
        if (!started)
            m_startFailure = failure;
        m_running = false;
        m_paused = false;
        m_changed.notify_all();
    }
    // The failure and the end are told even when a newer recording has started meanwhile.
    m_mainThread.post([self = std::weak_ptr<EncoderWorker*>(m_self), started, failure] {
        const auto alive = self.lock();
        if (!alive)
            return;
        const EncoderEvents& events = (*alive)->m_events;
        if (started && !failure.empty() && events.failed)
            events.failed(failure);
        // Follows failed when both are told, and is told after a start that failed as well.
        if (events.finished)
            events.finished();
    });
}
