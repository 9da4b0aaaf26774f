#pragma once
#include "recorder/logic/captureport.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The capture port the recording and the level display share. A recording opens its stream here
// as from any capture port; the level display opens a level stream, which takes the sound the
// recording reads while a recording runs on the same source and is not paused, and otherwise
// reads a stream of its own. So while recording, one stream feeds both.
class SharedCapture final : public ICapturePort {
public:
    explicit SharedCapture(ICapturePort& adapter) : m_adapter(adapter) {}
    // Every stream opened here must have gone first.
    ~SharedCapture() override = default;
    SharedCapture(const SharedCapture&) = delete;
    SharedCapture& operator=(const SharedCapture&) = delete;

    // A recording's stream.
    std::unique_ptr<ICaptureStream> openStream(const std::string& source) override;
    std::vector<TCaptureSource> listSources() override { return m_adapter.listSources(); }

    // A level stream: it never reports an overrun, and its readUpTo, pause and resume do nothing
    // but let go of its own stream. Throws when the source cannot be opened now.
    std::unique_ptr<ICaptureStream> openLevelStream(const std::string& source);

    // How much of a recording's sound waits for a level stream at most; older sound is dropped.
    static constexpr std::size_t tapSamples = ICaptureStream::rate * ICaptureStream::channels * 2;

    class RecordingStream;
    class LevelStream;
    struct Tap;

private:
    // A recording on this source that is not paused.
    bool recordingFeeds(const std::string& source);
    void hand(const std::string& source, const std::int16_t* samples, std::size_t count);
    void add(RecordingStream* recording, const std::string& source);
    void remove(RecordingStream* recording);
    void add(const std::shared_ptr<Tap>& tap);
    void remove(const std::shared_ptr<Tap>& tap);
    void setPaused(RecordingStream* recording, bool paused);

    ICapturePort& m_adapter;
    std::mutex m_mutex;
    struct Recording {
        RecordingStream* stream;
        std::string source;
        bool paused;
    };
    std::vector<Recording> m_recordings;
    std::vector<std::shared_ptr<Tap>> m_taps;
};
