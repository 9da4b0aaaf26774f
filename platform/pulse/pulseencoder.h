#pragma once
#include "recorder/logic/audiofilewriter.h"
#include "recorder/logic/recorderports.h"

#include <QObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// An encoder that captures from a sound server source and writes one file through a writer, both
// in a worker thread of its own. Its events reach the thread that owns this object through the
// event queue; those of an earlier recording are dropped once a new one has started.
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
    void setframelimit(long long frames) override { Fframelimit = frames; }
    void run() override;
    void stop() override;
    void pause() override;
    void resume() override;

    // Waits until the worker has ended (for tests and for the end of the program).
    void waitforidle();

signals:
    void overrun();
    void failed(const QString& text);
    // The frames written so far into the current file.
    void recorded(qint64 frames);
    // The worker has ended and its file is complete.
    void finished();

private:
    using TClock = std::chrono::steady_clock;
    struct TJob {
        std::string filename;
        TEncoderQuality quality;
        std::string source;
        long long framelimit = 0;
        unsigned stamp = 0;
    };

    void work(TJob job);
    void record(class TPulseCapture& capture, IAudioFileWriter& writer, const TJob& job, long long& written);
    // Blocks the worker while paused; false when it should end.
    bool holdwhilepaused(class TPulseCapture& capture);
    // Hands the frame count to the owner's thread unless a newer recording has started meanwhile.
    void postrecorded(unsigned stamp, long long frames);

    TWriterFactory Ffactory;
    TSourceChoice Fsource;
    std::string Ffilename;
    TEncoderQuality Fquality;
    long long Fframelimit = 0;
    std::thread Fworker;
    std::atomic<bool> Frunning{false};
    std::atomic<unsigned> Fstamp{0};
    mutable std::mutex Fmutex;
    std::condition_variable Fchanged;
    bool Fstarted = false;
    std::string Fstartfailure;
    bool Fstoprequested = false;
    bool Fpauserequested = false;
    bool Fpaused = false;
    TClock::time_point Frequestmoment;  // when the stop or pause was asked for
};
