#pragma once
#include "player/playback/engines.h"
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

struct TGstOptions {
    // A sink description as gst-launch takes it ("fakesink sync=true", "pulsesink", ...); empty
    // leaves playbin's own choice.
    std::string audiosink;
    // Likewise for video; empty chooses by the display: playbin's choice drawing into the surface
    // under X11, a fakesink where no X11 window can be handed over.
    std::string videosink;
};

// playbin drawing into the window of a surface widget: the engine's own child of the video panel,
// filling it, which the engine shows and hides. Bus messages are handled on the main thread.
// Destroy the engine before the surface.
class TGstEngine : public QObject, public IRealEngine {
    Q_OBJECT
public:
    TGstEngine(GstElement* playbin, QWidget* surface, bool overlay);
    ~TGstEngine() override;

    void setsource(const std::string& url) override;
    void doplay() override;
    void dostop() override;
    void setvisible(bool visible) override;
    bool isvisible() const override;
    int volume() const override;
    void setvolume(int volume) override;

    // The pipeline runs (state PLAYING).
    bool playing() const;

private:
    static int busmessage(GstBus* bus, GstMessage* message, void* engine);
    void handle(GstMessage* message);
    void apply(const TBufferingAction& action);
    void ended(const TEngineEnd& end);
    void askbuffer();
    void forgetbuffer();
    void settitle(std::string title);
    void setstreamname(std::string name);

    GstElement* Fplaybin;
    GstBus* Fbus;
    QPointer<QWidget> Fsurface;
    // The window handle, taken on the main thread and read by streaming threads.
    const quintptr Fwindow;
    // Counts the runs of the pipeline; messages of an earlier run are dropped.
    std::atomic<int> Frun = 0;
    TStreamBuffering Fbuffering;
    // The element that reports the buffering of this run (the stream's queue), asked directly
    // while playback holds.
    GstElement* Fbuffer = nullptr;
    QTimer Fbufferpoll;
    std::string Ftitle;  // as last told
    std::string Fstreamname;  // as last told
};

// The engine, or nullptr when playbin (or a sink given in the options) cannot be made.
std::unique_ptr<TGstEngine> creategstengine(QWidget* surface, const TGstOptions& options = {});
