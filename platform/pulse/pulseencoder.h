#pragma once
#include "recorder/logic/audiofilewriter.h"
#include "recorder/logic/recorderports.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// An encoder that captures from a sound server source and writes one file through a writer, both
// in a worker thread of its own. Its events reach the thread that owns this object through the
// event queue.
class TPulseEncoder final : public QObject, public IEncoder {
    Q_OBJECT
public:
    using TWriterFactory =
        std::function<std::unique_ptr<IAudioFileWriter>(const std::string& filename, const TEncoderQuality& quality)>;
    // Gives the name of the source to record at each start (empty: the server's default).
    using TSourceChoice = std::function<std::string()>;

    TPulseEncoder(TWriterFactory factory, TSourceChoice source, QObject* parent = nullptr);
    // Stops a running recording and waits until its file is complete.
    ~TPulseEncoder() override;

    TEncoderStatus status() const override;
    void setfilename(const std::string& filename) override { Ffilename = filename; }
    void setquality(const TEncoderQuality& quality) override { Fquality = quality; }
    void run() override;
    void stop() override;
    void pause() override;
    void resume() override;

    // Waits until the worker has ended (for tests and for the end of the program).
    void waitforidle();

signals:
    void overrun();
    void failed(const QString& text);
    // The worker has ended and its file is complete.
    void finished();

private:
    void work(std::string filename, TEncoderQuality quality, std::string source);
    // Blocks the worker while paused; false when it should end.
    bool holdwhilepaused(class TPulseCapture& capture);

    TWriterFactory Ffactory;
    TSourceChoice Fsource;
    std::string Ffilename;
    TEncoderQuality Fquality;
    std::thread Fworker;
    std::atomic<bool> Frunning{false};
    mutable std::mutex Fmutex;
    std::condition_variable Fchanged;
    bool Fstoprequested = false;
    bool Fpauserequested = false;
    bool Fpaused = false;
};
