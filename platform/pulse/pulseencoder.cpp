#include "platform/pulse/pulseencoder.h"

#include "platform/pulse/pulsecapture.h"

#include <stdexcept>
#include <vector>

TPulseEncoder::TPulseEncoder(TWriterFactory factory, TSourceChoice source, QObject* parent)
    : QObject(parent), Ffactory(std::move(factory)), Fsource(std::move(source))
{}

TPulseEncoder::~TPulseEncoder()
{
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
    if (Fworker.joinable())
        Fworker.join();
    {
        const std::lock_guard lock(Fmutex);
        Fstoprequested = false;
        Fpauserequested = false;
        Fpaused = false;
    }
    Frunning = true;
    Fworker = std::thread(&TPulseEncoder::work, this, Ffilename, Fquality, Fsource ? Fsource() : std::string{});
}

void TPulseEncoder::stop()
{
    const std::lock_guard lock(Fmutex);
    Fstoprequested = true;
    Fchanged.notify_all();
}

void TPulseEncoder::pause()
{
    std::unique_lock lock(Fmutex);
    if (!Frunning || Fstoprequested)
        return;
    Fpauserequested = true;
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

bool TPulseEncoder::holdwhilepaused(TPulseCapture& capture)
{
    std::unique_lock lock(Fmutex);
    if (!Fpauserequested || Fstoprequested)
        return !Fstoprequested;
    lock.unlock();
    capture.pause();
    lock.lock();
    Fpaused = true;
    Fchanged.notify_all();
    Fchanged.wait(lock, [this] { return !Fpauserequested || Fstoprequested; });
    Fpaused = false;
    if (Fstoprequested)
        return false;
    lock.unlock();
    capture.resume();
    return true;
}

void TPulseEncoder::work(std::string filename, TEncoderQuality quality, std::string source)
{
    std::unique_ptr<IAudioFileWriter> writer;
    std::string failure;
    try {
        writer = Ffactory(filename, quality);
        TPulseCapture capture(source);
        std::vector<std::int16_t> samples;
        while (holdwhilepaused(capture)) {
            samples.clear();
            if (capture.read(samples, TPulseCapture::latencyms))
                QMetaObject::invokeMethod(this, &TPulseEncoder::overrun, Qt::QueuedConnection);
            if (!samples.empty())
                writer->write(samples.data(), samples.size() / TPulseCapture::channels);
        }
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
    writer.reset();
    {
        const std::lock_guard lock(Fmutex);
        Frunning = false;
        Fpaused = false;
        Fchanged.notify_all();
    }
    if (!failure.empty())
        QMetaObject::invokeMethod(
            this, [this, failure] { emit failed(QString::fromStdString(failure)); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, &TPulseEncoder::finished, Qt::QueuedConnection);
}
