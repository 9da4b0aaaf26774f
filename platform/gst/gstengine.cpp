#include "platform/gst/gstengine.h"

#include "platform/qt/nativesurface.h"

#include <QGuiApplication>
#include <QtDebug>

#include <gst/gst.h>
#include <gst/video/videooverlay.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// While the pipeline holds for its buffer, the buffer is asked this often (see askbuffer).
constexpr int bufferpollms = 250;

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

// A network source that brings nothing for 30 s fails with its reason, at once: the player
// decides itself whether to connect again.
void setupsource(GstElement*, GstElement* source, gpointer)
{
    GObjectClass* type = G_OBJECT_GET_CLASS(source);
    if (g_object_class_find_property(type, "timeout"))
        g_object_set(source, "timeout", guint{30}, nullptr);
    if (g_object_class_find_property(type, "retries"))
        g_object_set(source, "retries", gint{0}, nullptr);
}

// The error's text on one line, with the HTTP status a web source adds to its details.
TEngineEnd gstfailure(GstMessage* message)
{
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    std::string text = error && error->message ? error->message : "Playback failed";
    g_clear_error(&error);
    text = text.substr(0, text.find_first_of("\r\n"));
    while (!text.empty() && (text.back() == '.' || text.back() == ' '))
        text.pop_back();
    guint status = 0;
    const GstStructure* details = nullptr;
    gst_message_parse_error_details(message, &details);
    if (details)
        gst_structure_get_uint(details, "http-status-code", &status);
    // Below 100 the web source gives its own codes for a failed connection.
    return {text, status >= 100 && status < 600 ? static_cast<int>(status) : 0, false};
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
    // A radio needs seconds of sound ahead: the stream's queue holds at most this much.
    g_object_set(playbin, "buffer-size", gint{1024 * 1024}, nullptr);
    g_signal_connect(playbin, "source-setup", G_CALLBACK(setupsource), nullptr);
    if (overlay)
        makenative(*surface);
    return std::make_unique<TGstEngine>(playbin, surface, overlay);
}

TGstEngine::TGstEngine(GstElement* playbin, QWidget* surface, bool overlay)
    : Fplaybin(playbin), Fbus(gst_element_get_bus(playbin)), Fsurface(surface),
      Fwindow(overlay ? static_cast<quintptr>(surface->winId()) : 0)
{
    Fbufferpoll.setInterval(bufferpollms);
    connect(&Fbufferpoll, &QTimer::timeout, this, &TGstEngine::askbuffer);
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
    forgetbuffer();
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
            gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(GST_MESSAGE_SRC(message)), self->Fwindow);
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

// Bus messages become the events the buffering decisions are made from.
void TGstEngine::handle(GstMessage* message)
{
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_BUFFERING: {
        if (!Fbuffering.wanted())
            break;
        int percent = 0;
        gst_message_parse_buffering(message, &percent);
        // Only the element that posts the percentages knows whether its buffer still fills:
        // a query sent to the whole pipeline can be answered by an element that has no buffer
        // and calls itself done.
        if (GST_IS_ELEMENT(GST_MESSAGE_SRC(message)) && GST_ELEMENT(GST_MESSAGE_SRC(message)) != Fbuffer) {
            forgetbuffer();
            Fbuffer = GST_ELEMENT(gst_object_ref(GST_MESSAGE_SRC(message)));
        }
        apply(Fbuffering.buffering(percent));
        break;
    }
    case GST_MESSAGE_ASYNC_DONE: apply(Fbuffering.prerolled()); break;
    case GST_MESSAGE_TAG: {
        // icydemux posts StreamTitle as the title (converted to UTF-8, non-UTF-8 read in a
        // fallback code page); decoders post tag lists of their own without one.
        GstTagList* tags = nullptr;
        gst_message_parse_tag(message, &tags);
        gchar* title = nullptr;
        if (tags && gst_tag_list_get_string(tags, GST_TAG_TITLE, &title))
            settitle(title ? title : "");
        g_free(title);
        // The HTTP source posts a station's "icy-name" as its organization.
        gchar* organization = nullptr;
        if (tags && gst_tag_list_get_string(tags, GST_TAG_ORGANIZATION, &organization))
            setstreamname(organization ? organization : "");
        g_free(organization);
        if (tags)
            gst_tag_list_unref(tags);
        break;
    }
    case GST_MESSAGE_STATE_CHANGED: {
        if (GST_MESSAGE_SRC(message) != GST_OBJECT(Fplaybin))
            break;
        GstState state = GST_STATE_NULL;
        gst_message_parse_state_changed(message, nullptr, &state, nullptr);
        if (state == GST_STATE_PLAYING)
            apply(Fbuffering.running());
        break;
    }
    case GST_MESSAGE_ERROR: {
        if (!Fbuffering.wanted())
            break;
        // Nothing more will play; free the connection and decoders.
        apply(Fbuffering.failed());
        ended(gstfailure(message));
        break;
    }
    case GST_MESSAGE_EOS: {
        if (!Fbuffering.wanted())
            break;
        // Only a file has a length; a stream that ends has been cut off.
        gint64 duration = 0;
        const bool complete = gst_element_query_duration(Fplaybin, GST_FORMAT_TIME, &duration) && duration > 0;
        apply(Fbuffering.failed());
        ended({{}, 0, complete});
        break;
    }
    default: break;
    }
}

void TGstEngine::ended(const TEngineEnd& end)
{
    if (onended)
        onended(end);
}

void TGstEngine::apply(const TBufferingAction& action)
{
    switch (action.step) {
    case TPipelineStep::none: break;
    case TPipelineStep::pause: gst_element_set_state(Fplaybin, GST_STATE_PAUSED); break;
    case TPipelineStep::play: gst_element_set_state(Fplaybin, GST_STATE_PLAYING); break;
    case TPipelineStep::stop: dostop(); break;
    }
    if (Fbuffering.held())
        Fbufferpoll.start();
    else
        Fbufferpoll.stop();
    if (action.report && onbuffering)
        onbuffering(*action.report);
    if (action.ask)
        askbuffer();
}

// The buffer can fill up while the pipeline holds without its 100 % ever being posted (the
// queue posts after pushing on, which a paused pipeline does not take): so while held, the
// buffer is also asked directly.
void TGstEngine::askbuffer()
{
    if (!Fbuffer || !Fbuffering.held())
        return;
    GstQuery* query = gst_query_new_buffering(GST_FORMAT_PERCENT);
    gboolean busy = TRUE;
    if (gst_element_query(Fbuffer, query))
        gst_query_parse_buffering_percent(query, &busy, nullptr);
    gst_query_unref(query);
    apply(Fbuffering.asked(busy));
}

void TGstEngine::forgetbuffer()
{
    if (Fbuffer)
        gst_object_unref(Fbuffer);
    Fbuffer = nullptr;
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
    forgetbuffer();
    switch (gst_element_set_state(Fplaybin, GST_STATE_PAUSED)) {
    case GST_STATE_CHANGE_FAILURE: apply(Fbuffering.start(TPrerollStart::failed)); break;
    case GST_STATE_CHANGE_ASYNC: apply(Fbuffering.start(TPrerollStart::prerolling)); break;
    // Nothing to preroll, or a live source: nothing to wait for.
    default: apply(Fbuffering.start(TPrerollStart::live)); break;
    }
}

void TGstEngine::settitle(std::string title)
{
    // The same tags travel down the pipeline and are posted again by later elements.
    if (title == Ftitle)
        return;
    Ftitle = std::move(title);
    if (ontitle)
        ontitle(Ftitle);
}

void TGstEngine::setstreamname(std::string name)
{
    if (name == Fstreamname)
        return;
    Fstreamname = std::move(name);
    if (onstreamname)
        onstreamname(Fstreamname);
}

void TGstEngine::dostop()
{
    Fbuffering.stop();
    settitle({});
    setstreamname({});
    Fbufferpoll.stop();
    gst_element_set_state(Fplaybin, GST_STATE_NULL);
    forgetbuffer();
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
