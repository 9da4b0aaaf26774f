/*
 * Records sound on a worker thread into a file while another thread steers it. The steering calls
 * set request flags under Fmutex, the worker answers with state flags, and both sides wake each
 * other through Fchanged. run waits until recording has started or failed, and pause until the
 * worker has paused or ended; stop only asks, and waitforidle joins the thread. Progress and the
 * end are posted as queued calls, so the signals are emitted in this object's thread.
 */
#include "platform/pulse/pulseencoder.h"

#include "platform/pulse/pulsecapture.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

TPulseEncoder::TPulseEncoder(TWriterFactory factory, TSourceChoice source, QObject* parent)
    : QObject(parent), Ffactory(std::move(factory)), Fsource(std::move(source))
{}

TPulseEncoder::~TPulseEncoder()
{
    // The worker uses the members, so it must have ended before they go; destroying a joinable
    // std::thread would also terminate the program.
    stop();
    if (Fworker.joinable())
        Fworker.join();
}

TEncoderStatus TPulseEncoder::status() const
{
    if (!Frunning)
        return TEncoderStatus::idle;
    const std::lock_guard lock(Fmutex);
    return Fpaused ? TEncoderStatus::paused : TEncoderStatus::playing;
}

void TPulseEncoder::run()
{
    if (Frunning)
        throw std::runtime_error("The encoder is busy");
    // A recording that ended by itself leaves its thread joinable, and assigning a new thread over
    // it would terminate the program.
    if (Fworker.joinable())
        Fworker.join();
    {
        const std::lock_guard lock(Fmutex);
        Fstoprequested = false;
        Fpauserequested = false;
        Fpaused = false;
        Fstarted = false;
        Fstartfailure.clear();
    }
    // Set before the thread starts, or the wait below could take a worker that has not begun for
    // one that failed.
    Frunning = true;
    // The worker gets its own copy of the settings, so later changes do not touch a running
    // recording. The raised stamp tells its progress reports from those of earlier ones.
    TJob job{Ffilename, Fquality, Fsource ? Fsource() : std::string{}, Fframelimit, ++Fstamp};
    Fworker = std::thread(&TPulseEncoder::work, this, std::move(job));
    // The caller shows the recording as running from here on: the sound must flow by then.
    std::unique_lock lock(Fmutex);
    Fchanged.wait(lock, [this] { return Fstarted || !Frunning; });
    // Fstarted decides, not Frunning: a recording that has already started and ended again is
    // still a success here.
    if (Fstarted)
        return;
    const std::string reason = Fstartfailure;
    lock.unlock();
    Fworker.join();
    throw std::runtime_error(reason);
}

void TPulseEncoder::stop()
{
    const std::lock_guard lock(Fmutex);
    // A repeated stop keeps the first moment; a later one would let in sound from after the first
    // request.
    if (!Fstoprequested)
        Frequestmoment = TClock::now();
    Fstoprequested = true;
    Fchanged.notify_all();
}

void TPulseEncoder::pause()
{
    std::unique_lock lock(Fmutex);
    if (!Frunning || Fstoprequested || Fpauserequested)
        return;
    Fpauserequested = true;
    Frequestmoment = TClock::now();
    // The second condition frees the caller when the recording ends before it can pause, for
    // example at the frame limit.
    Fchanged.wait(lock, [this] { return Fpaused || !Frunning; });
}

void TPulseEncoder::resume()
{
    const std::lock_guard lock(Fmutex);
    Fpauserequested = false;
    Fchanged.notify_all();
}

void TPulseEncoder::waitforidle()
{
    if (Fworker.joinable())
        Fworker.join();
}

void TPulseEncoder::postrecorded(unsigned stamp, long long frames)
{
    QMetaObject::invokeMethod(
        this,
        [this, stamp, frames] {
            // A report still queued when the next run raises Fstamp is dropped here, so old counts
            // do not show up in the new recording.
            if (stamp == Fstamp)
                emit recorded(frames);
        },
        Qt::QueuedConnection);
}

bool TPulseEncoder::holdwhilepaused(TPulseCapture& capture)
{
    // The capture is paused before Fpaused is set, so that pause() does not return to its caller
    // ahead of it.
    capture.pause();
    std::unique_lock lock(Fmutex);
    Fpaused = true;
    Fchanged.notify_all();
    Fchanged.wait(lock, [this] { return !Fpauserequested || Fstoprequested; });
    Fpaused = false;
    // A stop also ends the wait. The capture then stays paused, since nothing more will be read
    // from it.
    if (Fstoprequested)
        return false;
    lock.unlock();
    capture.resume();
    return true;
}

void TPulseEncoder::record(TPulseCapture& capture, IAudioFileWriter& writer, const TJob& job, long long& written)
{
    std::vector<std::int16_t> samples;
    // Writes what was taken, never past the limit; true once the limit is reached.
    const auto put = [&] {
        long long frames = static_cast<long long>(samples.size() / TPulseCapture::channels);
        // With a limit of 48000 and 47000 frames written, a block of 2400 is cut to 1000. A limit
        // of zero or less means none.
        if (job.framelimit > 0)
            frames = std::min(frames, job.framelimit - written);
        if (frames > 0) {
            writer.write(samples.data(), static_cast<std::size_t>(frames));
            written += frames;
            postrecorded(job.stamp, written);
        }
        samples.clear();
        return job.framelimit > 0 && written >= job.framelimit;
    };
    for (;;) {
        bool stopping = false;
        bool pausing = false;
        TClock::time_point moment;
        {
            // Flags and moment are copied under one lock so that they belong together; reading and
            // writing then run without holding up the callers.
            const std::lock_guard lock(Fmutex);
            stopping = Fstoprequested;
            pausing = Fpauserequested;
            moment = Frequestmoment;
        }
        if (stopping || pausing) {
            // What the server still holds was heard before the button was pressed.
            capture.readupto(samples, moment);
            // The order counts: put() writes the remaining sound first, then a stop returns, and
            // only a plain pause goes on to wait.
            if (put() || stopping || !holdwhilepaused(capture))
                return;
            continue;
        }
        if (capture.read(samples, TPulseCapture::latencyms))
            QMetaObject::invokeMethod(this, &TPulseEncoder::overrun, Qt::QueuedConnection);
        if (put())
            return;
    }
}

void TPulseEncoder::work(TJob job)
{
    std::unique_ptr<IAudioFileWriter> writer;
    long long written = 0;
    bool started = false;
    std::string failure;
    try {
        // The input first: a device that cannot be opened leaves no file behind.
        TPulseCapture capture(job.source);
        writer = Ffactory(job.filename, job.quality);
        {
            const std::lock_guard lock(Fmutex);
            Fstarted = started = true;
            Fchanged.notify_all();
        }
        record(capture, *writer, job, written);
        writer->finish();
    } catch (const std::exception& error) {
        failure = error.what();
        // Keep what was written a complete file.
        if (writer) {
            try {
                writer->finish();
            } catch (const std::exception&) {}
        }
    }
    // The writer is destroyed before its file may be removed and before the end of the recording
    // is told.
    writer.reset();
    // A file that failed before it received any sound is no recording.
    if (started && !failure.empty() && written == 0)
        std::remove(job.filename.c_str());
    {
        const std::lock_guard lock(Fmutex);
        // A failure before the start is left for run() to throw; a later one goes out through
        // failed, because run() has returned by then.
        if (!started)
            Fstartfailure = failure;
        Frunning = false;
        Fpaused = false;
        Fchanged.notify_all();
    }
    if (started && !failure.empty())
        QMetaObject::invokeMethod(
            this, [this, failure] { emit failed(QString::fromStdString(failure)); }, Qt::QueuedConnection);
    // Posted last, so failed arrives before finished. It is also posted when the start failed and
    // run() throws.
    QMetaObject::invokeMethod(this, &TPulseEncoder::finished, Qt::QueuedConnection);
}
