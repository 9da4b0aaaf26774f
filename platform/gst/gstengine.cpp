#include "platform/gst/gstengine.h"

#include <QGuiApplication>
#include <QtDebug>

#include <gst/gst.h>
#include <gst/video/videooverlay.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The engine draws into the surface's own X11 window, made here without making its parents
// native too.
void makenative(QWidget* surface)
{
    surface->setAttribute(Qt::WA_DontCreateNativeAncestors);
    surface->setAttribute(Qt::WA_NativeWindow);
}

// A sink made from its description, or nullptr (the reason is logged).
GstElement* makesink(const std::string& description)
{
    GError* error = nullptr;
    GstElement* sink = gst_parse_bin_from_description(description.c_str(), TRUE, &error);
    if (error) {
        qWarning("GStreamer sink \"%s\": %s", description.c_str(), error->message);
        g_error_free(error);
        if (sink)
            gst_object_unref(sink);
        return nullptr;
    }
    return sink;
}

}  // namespace

std::unique_ptr<TGstEngine> creategstengine(QWidget* surface, const TGstOptions& options)
{
    GError* error = nullptr;
    if (!gst_init_check(nullptr, nullptr, &error)) {
        qWarning("GStreamer: %s", error ? error->message : "cannot start");
        g_clear_error(&error);
        return nullptr;
    }
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    if (!playbin)
        return nullptr;
    gst_object_ref_sink(playbin);
    // Only an X11 window can be handed to the video overlay (also under XWayland).
    const bool overlay = QGuiApplication::platformName() == "xcb";
    std::string videosink = options.videosink;
    if (videosink.empty() && !overlay)
        videosink = "fakesink";
    for (const auto& [property, description] :
         {std::pair{"audio-sink", options.audiosink}, std::pair{"video-sink", videosink}}) {
        if (description.empty())
            continue;
        GstElement* sink = makesink(description);
        if (!sink) {
            gst_object_unref(playbin);
            return nullptr;
        }
        g_object_set(playbin, property, sink, nullptr);
    }
    if (overlay)
        makenative(surface);
    return std::make_unique<TGstEngine>(playbin, surface, overlay);
}

TGstEngine::TGstEngine(GstElement* playbin, QWidget* surface, bool overlay)
    : Fplaybin(playbin),
      Fbus(gst_element_get_bus(playbin)),
      Fsurface(surface),
      Fwindow(overlay ? static_cast<quintptr>(surface->winId()) : 0)
{
    gst_bus_set_sync_handler(
        Fbus,
        [](GstBus* bus, GstMessage* message, gpointer engine) {
            return static_cast<GstBusSyncReply>(busmessage(bus, message, engine));
        },
        this, nullptr);
}

TGstEngine::~TGstEngine()
{
    gst_element_set_state(Fplaybin, GST_STATE_NULL);
    gst_bus_set_sync_handler(Fbus, nullptr, nullptr, nullptr);
    gst_object_unref(Fbus);
    gst_object_unref(Fplaybin);
}

// Runs on GStreamer's threads: the window handle is answered at once, since the sink waits for
// it; every other message is handed to the main thread, marked with the run it belongs to.
int TGstEngine::busmessage(GstBus*, GstMessage* message, void* engine)
{
    auto* self = static_cast<TGstEngine*>(engine);
    if (gst_is_video_overlay_prepare_window_handle_message(message)) {
        if (self->Fwindow)
            gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(GST_MESSAGE_SRC(message)),
                                                self->Fwindow);
    } else {
        // Owned by the queued call, so it is released even when the engine is gone first.
        std::shared_ptr<GstMessage> held(gst_message_ref(message), gst_message_unref);
        QMetaObject::invokeMethod(
            self,
            [self, held, run = self->Frun.load()] {
                if (run == self->Frun.load())
                    self->handle(held.get());
            },
            Qt::QueuedConnection);
    }
    gst_message_unref(message);
    return GST_BUS_DROP;
}

// Network sources report how full their buffer is: playback holds in PAUSED until it is full
// and runs on at 100 %.
void TGstEngine::handle(GstMessage* message)
{
    if (!Fwanted)
        return;
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_BUFFERING: {
        int percent = 0;
        gst_message_parse_buffering(message, &percent);
        if (percent < 100) {
            report(percent);
            if (!Fbuffering) {
                Fbuffering = true;
                gst_element_set_state(Fplaybin, GST_STATE_PAUSED);
            }
        } else if (Fbuffering) {
            Fbuffering = false;
            gst_element_set_state(Fplaybin, GST_STATE_PLAYING);
        }
        break;
    }
    case GST_MESSAGE_STATE_CHANGED: {
        if (GST_MESSAGE_SRC(message) != GST_OBJECT(Fplaybin))
            break;
        GstState state = GST_STATE_NULL;
        gst_message_parse_state_changed(message, nullptr, &state, nullptr);
        // A change to PLAYING that was under way when buffering paused playback is stale.
        if (state == GST_STATE_PLAYING && !Fbuffering)
            report(100);
        break;
    }
    case GST_MESSAGE_ERROR: {
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        qWarning("GStreamer: %s", error ? error->message : "playback failed");
        g_clear_error(&error);
        // Nothing more will play; free the connection and decoders.
        dostop();
        break;
    }
    default:
        break;
    }
}

void TGstEngine::report(int percent)
{
    if (percent == Flastreport)
        return;
    Flastreport = percent;
    if (onbuffering)
        onbuffering(percent);
}

void TGstEngine::setsource(const std::string& url)
{
    dostop();
    if (gst_uri_is_valid(url.c_str())) {
        g_object_set(Fplaybin, "uri", url.c_str(), nullptr);
        return;
    }
    // A path on disk: playbin only takes URIs.
    gchar* uri = gst_filename_to_uri(url.c_str(), nullptr);
    g_object_set(Fplaybin, "uri", uri ? uri : url.c_str(), nullptr);
    g_free(uri);
}

void TGstEngine::doplay()
{
    ++Frun;
    Fwanted = true;
    Fbuffering = false;
    Flastreport = -1;
    if (gst_element_set_state(Fplaybin, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        dostop();
}

void TGstEngine::dostop()
{
    Fwanted = false;
    Fbuffering = false;
    gst_element_set_state(Fplaybin, GST_STATE_NULL);
    // What the stopped run said and has not been handled yet is stale.
    ++Frun;
}

void TGstEngine::setvisible(bool visible)
{
    if (Fsurface)
        Fsurface->setVisible(visible);
}

bool TGstEngine::isvisible() const
{
    return Fsurface && !Fsurface->isHidden();
}

int TGstEngine::volume() const
{
    gdouble volume = 0;
    g_object_get(Fplaybin, "volume", &volume, nullptr);
    return static_cast<int>(std::lround(volume * 100));
}

void TGstEngine::setvolume(int volume)
{
    const gdouble value = std::clamp(volume, 0, 100) / 100.0;
    g_object_set(Fplaybin, "volume", value, nullptr);
}

bool TGstEngine::playing() const
{
    GstState state = GST_STATE_NULL;
    gst_element_get_state(Fplaybin, &state, nullptr, 0);
    return state == GST_STATE_PLAYING;
}
