#pragma once
#include "player/playback/playbackengine.h"
#include "player/playback/streambuffering.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <memory>
#include <string>

typedef struct _GstElement GstElement;
typedef struct _GstBus GstBus;
typedef struct _GstMessage GstMessage;

struct GstOptions {
    // A sink description as gst-launch takes it ("fakesink sync=true", "pulsesink", ...); empty
    // leaves playbin's own choice.
    std::string audioSink;
    // Likewise for video; empty chooses by the display: playbin's choice drawing into the surface
    // under X11, a fakesink where no X11 window can be handed over.
    std::string videoSink;
};

// playbin drawing into the window of a surface widget: the engine's own child of the video panel,
// filling it, which the engine shows while it is to be seen and a picture plays (without one, the
// panel beneath shows). Bus messages are handled on the main thread.
// Destroy the engine before the surface. Volume in percent maps to playbin's 0 to 1.
class GstEngine : public QObject, public IPlaybackEngine {
    Q_OBJECT
public:
    GstEngine(GstElement* playbin, QWidget* surface, bool overlay);
    ~GstEngine() override;

    EngineCapabilities capabilities() const override { return {.drawsVideo = true}; }
    void play(const std::string& address) override;
    void stop() override;
    void setVisible(bool visible) override;
    bool isVisible() const override;
    int volume() const override;
    void setVolume(int percent) override;

    // The pipeline runs (state PLAYING).
    bool playing() const;

private:
    static int busMessage(GstBus* bus, GstMessage* message, void* engine);
    void setSource(const std::string& address);
    void handle(GstMessage* message);
    void apply(const TBufferingAction& action);
    void ended(const EngineEnd& end);
    void askBuffer();
    void askPosition();
    void forgetBuffer();
    void setTitle(std::string title);
    void setStreamName(std::string name);
    void showSurface();
    // Reads whether the stream has a picture, and shows the surface or not.
    void checkVideo();

    GstElement* m_playbin;
    GstBus* m_bus;
    QPointer<QWidget> m_surface;
    bool m_shown = false;  // the player wants the engine shown
    bool m_video = false;  // the stream has a picture
    // The window handle, taken on the main thread and read by streaming threads.
    const quintptr m_window;
    // Counts the runs of the pipeline; messages of an earlier run are dropped.
    std::atomic<int> m_run = 0;
    TStreamBuffering m_buffering;
    // The element that reports the buffering of this run (the stream's queue), asked directly
    // while playback holds.
    GstElement* m_buffer = nullptr;
    QTimer m_bufferPoll;
    QTimer m_positionPoll;
    // The position when the pipeline began to run; -1 until known.
    long long m_soundMark = -1;
    std::string m_title;  // as last told
    std::string m_streamName;  // as last told
};

// The engine, or nullptr when playbin (or a sink given in the options) cannot be made.
std::unique_ptr<GstEngine> createGstEngine(QWidget* surface, const GstOptions& options = {});
