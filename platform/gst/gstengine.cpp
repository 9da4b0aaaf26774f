#include "platform/gst/gstengine.h"

#include "platform/qt/nativesurface.h"

#include <QGuiApplication>
#include <QtDebug>

#include <gst/gst.h>
#include <gst/video/videooverlay.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

namespace {

// While the pipeline holds for its buffer, the buffer is asked this often (see askBuffer).
constexpr int bufferPollMs = 250;
// Once the pipeline runs, its position is asked this often until it moves (see askPosition).
constexpr int positionPollMs = 20;
// The stream's queue (queue2) holds up to this much sound, reckoned from the stream's bit rate,
// and at most streamQueueBytes. Playback starts once it holds startShare of that (0.5 s) and
// holds for a refill only when it has run down to refillShare (50 ms): what the player's own
// sound queue and the sink still hold carries the sound meanwhile.
constexpr gint64 streamQueueNs = 5 * GST_SECOND;
constexpr gint streamQueueBytes = 10 * 1024 * 1024;
constexpr double startShare = 0.1;
constexpr double refillShare = 0.01;
// The player's sound queue before the audio sink (playbin's "aqueue", 1 s by default): decoded
// sound that must be there before the stream's queue begins to fill, so before playback starts.
constexpr guint64 soundQueueNs = 500 * GST_MSECOND;

// A sink made from its description, or nullptr (the reason is logged).
GstElement* makeSink(const std::string& description)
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
void setupSource(GstElement*, GstElement* source, gpointer)
{
    GObjectClass* type = G_OBJECT_GET_CLASS(source);
    if (g_object_class_find_property(type, "timeout"))
        g_object_set(source, "timeout", guint{30}, nullptr);
    if (g_object_class_find_property(type, "retries"))
        g_object_set(source, "retries", gint{0}, nullptr);
}

std::string factoryName(GstElement* element)
{
    GstElementFactory* factory = gst_element_get_factory(element);
    return factory ? GST_OBJECT_NAME(factory) : "";
}

// Sets the queues of each new pipeline as a live radio wants them (see streamQueueNs).
void setupElement(GstElement*, GstElement* element, gpointer)
{
    const std::string factory = factoryName(element);
    if (factory == "queue2") {
        g_object_set(element, "high-watermark", startShare, "low-watermark", refillShare, nullptr);
    } else if (factory == "queue" && std::string_view(GST_OBJECT_NAME(element)) == "aqueue") {
        g_object_set(element, "max-size-time", guint64{soundQueueNs}, nullptr);
    }
}

// Whether the pulse sink plays each sample at its time on the pipeline's clock, or as it comes.
// Its clock runs from the preroll on, also while the pipeline waits in PAUSED for its buffer: played
// at their time, the first samples would follow as much silence as the wait took. Sound alone
// plays as it comes (the sound server paces it); sound with a picture keeps its time to stay with
// the picture.
void syncPulseSink(GstElement* element, bool synced)
{
    if (factoryName(element) == "pulsesink")
        g_object_set(element, "sync", synced ? TRUE : FALSE, nullptr);
}

void syncPulseSinks(GstElement* playbin, bool synced)
{
    GstElement* sink = nullptr;
    g_object_get(playbin, "audio-sink", &sink, nullptr);
    if (!sink)
        return;
    syncPulseSink(sink, synced);
    if (GST_IS_BIN(sink)) {
        GstIterator* children = gst_bin_iterate_recurse(GST_BIN(sink));
        gst_iterator_foreach(
            children,
            [](const GValue* child, gpointer value) {
                syncPulseSink(GST_ELEMENT(g_value_get_object(child)), GPOINTER_TO_INT(value) != 0);
            },
            GINT_TO_POINTER(synced ? 1 : 0));
        gst_iterator_free(children);
    }
    gst_object_unref(sink);
}

// The error's text on one line, with the HTTP status a web source adds to its details.
EngineEnd gstFailure(GstMessage* message)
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

std::unique_ptr<GstEngine> createGstEngine(QWidget* surface, const GstOptions& options)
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
    std::string videoSink = options.videoSink;
    if (videoSink.empty() && !overlay)
        videoSink = "fakesink";
    for (const auto& [property, description] :
         {std::pair{"audio-sink", options.audioSink}, std::pair{"video-sink", videoSink}}) {
        if (description.empty())
            continue;
        GstElement* sink = makeSink(description);
        if (!sink) {
            gst_object_unref(playbin);
            return nullptr;
        }
        g_object_set(playbin, property, sink, nullptr);
    }
    g_object_set(playbin, "buffer-size", streamQueueBytes, "buffer-duration", streamQueueNs, nullptr);
    g_signal_connect(playbin, "element-setup", G_CALLBACK(setupElement), nullptr);
    g_signal_connect(playbin, "source-setup", G_CALLBACK(setupSource), nullptr);
    if (overlay)
        makeNative(*surface);
    return std::make_unique<GstEngine>(playbin, surface, overlay);
}

GstEngine::GstEngine(GstElement* playbin, QWidget* surface, bool overlay)
    : m_playbin(playbin), m_bus(gst_element_get_bus(playbin)), m_surface(surface),
      m_window(overlay ? static_cast<quintptr>(surface->winId()) : 0)
{
    m_shown = surface && !surface->isHidden();
    showSurface();
    m_bufferPoll.setInterval(bufferPollMs);
    connect(&m_bufferPoll, &QTimer::timeout, this, &GstEngine::askBuffer);
    m_positionPoll.setInterval(positionPollMs);
    connect(&m_positionPoll, &QTimer::timeout, this, &GstEngine::askPosition);
    gst_bus_set_sync_handler(
        m_bus,
        [](GstBus* bus, GstMessage* message, gpointer engine) {
            return static_cast<GstBusSyncReply>(busMessage(bus, message, engine));
        },
        this, nullptr);
}

GstEngine::~GstEngine()
{
    gst_element_set_state(m_playbin, GST_STATE_NULL);
    gst_bus_set_sync_handler(m_bus, nullptr, nullptr, nullptr);
    forgetBuffer();
    gst_object_unref(m_bus);
    gst_object_unref(m_playbin);
}

// Runs on GStreamer's threads: the window handle is answered at once, since the sink waits for
// it; every other message is handed to the main thread, marked with the run it belongs to.
int GstEngine::busMessage(GstBus*, GstMessage* message, void* engine)
{
    auto* self = static_cast<GstEngine*>(engine);
    if (gst_is_video_overlay_prepare_window_handle_message(message)) {
        if (self->m_window)
            gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(GST_MESSAGE_SRC(message)), self->m_window);
    } else {
        // Owned by the queued call, so it is released even when the engine is gone first.
        std::shared_ptr<GstMessage> held(gst_message_ref(message), gst_message_unref);
        QMetaObject::invokeMethod(
            self,
            [self, held, run = self->m_run.load()] {
                if (run == self->m_run.load())
                    self->handle(held.get());
            },
            Qt::QueuedConnection);
    }
    gst_message_unref(message);
    return GST_BUS_DROP;
}

// Bus messages become the events the buffering decisions are made from.
void GstEngine::handle(GstMessage* message)
{
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_BUFFERING: {
        if (!m_buffering.wanted())
            break;
        int percent = 0;
        gst_message_parse_buffering(message, &percent);
        // Only the element that posts the percentages knows whether its buffer still fills:
        // a query sent to the whole pipeline can be answered by an element that has no buffer
        // and calls itself done.
        if (GST_IS_ELEMENT(GST_MESSAGE_SRC(message)) && GST_ELEMENT(GST_MESSAGE_SRC(message)) != m_buffer) {
            forgetBuffer();
            m_buffer = GST_ELEMENT(gst_object_ref(GST_MESSAGE_SRC(message)));
        }
        apply(m_buffering.buffering(percent));
        break;
    }
    case GST_MESSAGE_ASYNC_DONE:
        checkVideo();
        apply(m_buffering.prerolled());
        break;
    case GST_MESSAGE_TAG: {
        // icydemux posts StreamTitle as the title (converted to UTF-8, non-UTF-8 read in a
        // fallback code page); decoders post tag lists of their own without one.
        GstTagList* tags = nullptr;
        gst_message_parse_tag(message, &tags);
        gchar* title = nullptr;
        if (tags && gst_tag_list_get_string(tags, GST_TAG_TITLE, &title))
            setTitle(title ? title : "");
        g_free(title);
        // The HTTP source posts a station's "icy-name" as its organization.
        gchar* organization = nullptr;
        if (tags && gst_tag_list_get_string(tags, GST_TAG_ORGANIZATION, &organization))
            setStreamName(organization ? organization : "");
        g_free(organization);
        if (tags)
            gst_tag_list_unref(tags);
        break;
    }
    case GST_MESSAGE_STATE_CHANGED: {
        if (GST_MESSAGE_SRC(message) != GST_OBJECT(m_playbin))
            break;
        GstState state = GST_STATE_NULL;
        gst_message_parse_state_changed(message, nullptr, &state, nullptr);
        if (state == GST_STATE_PLAYING) {
            checkVideo();
            apply(m_buffering.running());
        }
        break;
    }
    case GST_MESSAGE_ERROR: {
        if (!m_buffering.wanted())
            break;
        // Nothing more will play; free the connection and decoders.
        apply(m_buffering.failed());
        ended(gstFailure(message));
        break;
    }
    case GST_MESSAGE_EOS: {
        if (!m_buffering.wanted())
            break;
        // Only a file has a length; a stream that ends has been cut off.
        gint64 duration = 0;
        const bool complete = gst_element_query_duration(m_playbin, GST_FORMAT_TIME, &duration) && duration > 0;
        apply(m_buffering.failed());
        ended({{}, 0, complete});
        break;
    }
    default: break;
    }
}

void GstEngine::ended(const EngineEnd& end)
{
    if (onEnded)
        onEnded(end);
}

void GstEngine::apply(const TBufferingAction& action)
{
    switch (action.step) {
    case TPipelineStep::none: break;
    case TPipelineStep::pause: gst_element_set_state(m_playbin, GST_STATE_PAUSED); break;
    case TPipelineStep::play:
        syncPulseSinks(m_playbin, m_video);
        gst_element_set_state(m_playbin, GST_STATE_PLAYING);
        break;
    case TPipelineStep::stop: stop(); break;
    }
    if (m_buffering.held())
        m_bufferPoll.start();
    else
        m_bufferPoll.stop();
    if (action.report && *action.report >= playbackRuns) {
        // The pipeline runs; sound is heard once its position moves on.
        m_soundMark = -1;
        m_positionPoll.start();
        askPosition();
    } else if (action.report) {
        m_positionPoll.stop();
        if (onBuffering)
            onBuffering(*action.report);
    }
    if (!m_buffering.wanted() || m_buffering.held())
        m_positionPoll.stop();
    if (action.ask)
        askBuffer();
}

// The buffer can fill up while the pipeline holds without its 100 % ever being posted (the
// queue posts after pushing on, which a paused pipeline does not take): so while held, the
// buffer is also asked directly.
void GstEngine::askBuffer()
{
    if (!m_buffer || !m_buffering.held())
        return;
    GstQuery* query = gst_query_new_buffering(GST_FORMAT_PERCENT);
    gboolean busy = TRUE;
    if (gst_element_query(m_buffer, query))
        gst_query_parse_buffering_percent(query, &busy, nullptr);
    gst_query_unref(query);
    apply(m_buffering.asked(busy));
}

// The audio sink's clock runs with the sound the server has played: a position that moves on
// from where it was when the pipeline began to run means sound is heard.
void GstEngine::askPosition()
{
    gint64 position = -1;
    if (!gst_element_query_position(m_playbin, GST_FORMAT_TIME, &position) || position < 0)
        return;
    if (m_soundMark < 0) {
        m_soundMark = position;
        return;
    }
    if (position <= m_soundMark)
        return;
    m_positionPoll.stop();
    if (onBuffering)
        onBuffering(playbackRuns);
}

void GstEngine::forgetBuffer()
{
    if (m_buffer)
        gst_object_unref(m_buffer);
    m_buffer = nullptr;
}

void GstEngine::setSource(const std::string& address)
{
    stop();
    if (gst_uri_is_valid(address.c_str())) {
        g_object_set(m_playbin, "uri", address.c_str(), nullptr);
        return;
    }
    // A path on disk: playbin only takes URIs.
    gchar* uri = gst_filename_to_uri(address.c_str(), nullptr);
    g_object_set(m_playbin, "uri", uri ? uri : address.c_str(), nullptr);
    g_free(uri);
}

void GstEngine::play(const std::string& address)
{
    setSource(address);
    ++m_run;
    forgetBuffer();
    switch (gst_element_set_state(m_playbin, GST_STATE_PAUSED)) {
    case GST_STATE_CHANGE_FAILURE: apply(m_buffering.start(TPrerollStart::failed)); break;
    case GST_STATE_CHANGE_ASYNC: apply(m_buffering.start(TPrerollStart::prerolling)); break;
    // Nothing to preroll, or a live source: nothing to wait for.
    default: apply(m_buffering.start(TPrerollStart::live)); break;
    }
}

void GstEngine::setTitle(std::string title)
{
    // The same tags travel down the pipeline and are posted again by later elements.
    if (title == m_title)
        return;
    m_title = std::move(title);
    if (onTitle)
        onTitle(m_title);
}

void GstEngine::setStreamName(std::string name)
{
    if (name == m_streamName)
        return;
    m_streamName = std::move(name);
    if (onStreamName)
        onStreamName(m_streamName);
}

void GstEngine::stop()
{
    m_buffering.stop();
    setTitle({});
    setStreamName({});
    m_bufferPoll.stop();
    m_positionPoll.stop();
    gst_element_set_state(m_playbin, GST_STATE_NULL);
    forgetBuffer();
    m_video = false;
    showSurface();
    // What the stopped run said and has not been handled yet is stale.
    ++m_run;
}

void GstEngine::setVisible(bool visible)
{
    m_shown = visible;
    showSurface();
}

bool GstEngine::isVisible() const
{
    return m_surface && m_shown;
}

// The surface covers the panel only while a picture plays in it.
void GstEngine::showSurface()
{
    if (m_surface)
        m_surface->setVisible(m_shown && m_video);
}

void GstEngine::checkVideo()
{
    gint streams = 0;
    g_object_get(m_playbin, "n-video", &streams, nullptr);
    if (m_video == (streams > 0))
        return;
    m_video = streams > 0;
    showSurface();
}

int GstEngine::volume() const
{
    gdouble volume = 0;
    g_object_get(m_playbin, "volume", &volume, nullptr);
    return static_cast<int>(std::lround(volume * 100));
}

void GstEngine::setVolume(int percent)
{
    const gdouble value = std::clamp(percent, 0, 100) / 100.0;
    g_object_set(m_playbin, "volume", value, nullptr);
}

bool GstEngine::playing() const
{
    GstState state = GST_STATE_NULL;
    gst_element_get_state(m_playbin, &state, nullptr, 0);
    return state == GST_STATE_PLAYING;
}
