#include "platform/mpv/mpvengine.h"

#include "platform/qt/nativesurface.h"

#include <QGuiApplication>
#include <QVBoxLayout>

#include <mpv/client.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cmath>
#include <string>
#include <string_view>

namespace {

enum Observed : uint64_t {
    observeCoreIdle = 1,
    observeCachePause = 2,
    observeFileSize = 3,
    observeIcyTitle = 4,
    observeTagTitle = 5,
    observeStreamName = 6,
    observeAudioPts = 7,
    observeVideoTrack = 8
};

bool flagValue(const mpv_event_property& property)
{
    return property.format == MPV_FORMAT_FLAG && *static_cast<const int*>(property.data) != 0;
}

// A string property's bytes as mpv has them (not always UTF-8); empty when the property is gone.
std::string stringValue(const mpv_event_property& property)
{
    if (property.format != MPV_FORMAT_STRING)
        return {};
    const char* text = *static_cast<char* const*>(property.data);
    return text ? text : "";
}

std::string chooseVideoOutput(const MpvOptions& options)
{
    if (!options.videoOutput.empty())
        return options.videoOutput;
    // mpv can only draw into the window of an X11 display (also under XWayland).
    if (QGuiApplication::platformName() == "xcb")
        return "gpu,x11";
    return "null";
}

// A log line as a short reason: "tcp: Connection to tcp://h:1 failed: Connection refused" gives
// "Connection refused", "http: HTTP error 404 Not Found" gives that with the status 404.
EngineEnd mpvFailure(std::string_view text)
{
    std::string line(text.substr(0, text.find_first_of("\r\n")));
    const auto component = line.find(": ");
    if (component != std::string::npos && line.find(' ') > component)
        line.erase(0, component + 2);
    if (const auto failed = line.find("failed: "); failed != std::string::npos)
        line.erase(0, failed + 8);
    while (!line.empty() && (line.back() == '.' || line.back() == ' '))
        line.pop_back();
    int status = 0;
    if (const auto at = line.find("HTTP error "); at != std::string::npos)
        status = std::atoi(line.c_str() + at + 11);
    return {line, status, false};
}

// mpv draws into a native child that fills the surface and is never hidden itself: showing and
// hiding the surface maps and unmaps the surface's window alone. mpv takes a MapNotify of the
// window it is given for its own, and then never maps its window, when that window is mapped
// between mpv making its window and showing the first picture.
std::unique_ptr<QWidget> makeCanvas(QWidget& surface)
{
    makeNative(surface);
    auto canvas = std::make_unique<QWidget>(&surface);
    canvas->setObjectName("mpvcanvas");
    // Native, but not marked as one without native parents: Qt hides such a window along with
    // any parent it hides.
    canvas->setAttribute(Qt::WA_NativeWindow);
    QLayout* layout = surface.layout();
    if (!layout) {
        layout = new QVBoxLayout(&surface);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(canvas.get());
    canvas->show();
    return canvas;
}

struct MpvDestroyer {
    void operator()(mpv_handle* handle) const { mpv_terminate_destroy(handle); }
};

}  // namespace

std::unique_ptr<MpvEngine> createMpvEngine(QWidget* surface, const MpvOptions& options)
{
    // libmpv refuses to start under any other numeric locale, and Qt sets the user's.
    std::setlocale(LC_NUMERIC, "C");
    std::unique_ptr<mpv_handle, MpvDestroyer> handle(mpv_create());
    if (!handle)
        return nullptr;
    const std::string videoOutput = chooseVideoOutput(options);
    mpv_set_option_string(handle.get(), "vo", videoOutput.c_str());
    if (!options.audioOutput.empty())
        mpv_set_option_string(handle.get(), "ao", options.audioOutput.c_str());
    // Addresses are played as they are: no youtube-dl hook, no user configuration or scripts.
    mpv_set_option_string(handle.get(), "ytdl", "no");
    mpv_set_option_string(handle.get(), "config", "no");
    mpv_set_option_string(handle.get(), "load-scripts", "no");
    mpv_set_option_string(handle.get(), "input-default-bindings", "no");
    mpv_set_option_string(handle.get(), "input-vo-keyboard", "no");
    mpv_set_option_string(handle.get(), "audio-client-name", "tarntvradio");
    // A connection that brings nothing for this long fails, with its reason.
    mpv_set_option_string(handle.get(), "network-timeout", "30");
    // A radio needs seconds of sound ahead and none behind; mpv's defaults keep up to 150 MiB
    // ahead and 50 MiB behind, which a live stream fills for hours.
    mpv_set_option_string(handle.get(), "cache-secs", "30");
    mpv_set_option_string(handle.get(), "demuxer-max-bytes", "4MiB");
    mpv_set_option_string(handle.get(), "demuxer-max-back-bytes", "512KiB");
    // libavformat keeps a seek index entry for every frame of a stream it reads, up to 1 MiB: a
    // live MP3 station grows it by about 1 kB a second for the first 20 minutes. A radio seeks
    // little; a small index (made coarser as it fills) does.
    mpv_set_option_string(handle.get(), "demuxer-lavf-o", "indexmem=65536");

    std::unique_ptr<QWidget> canvas;
    if (videoOutput != "null") {
        canvas = makeCanvas(*surface);
        const std::string wid = std::to_string(canvas->winId());
        mpv_set_option_string(handle.get(), "wid", wid.c_str());
    }
    if (mpv_initialize(handle.get()) < 0)
        return nullptr;
    return std::make_unique<MpvEngine>(handle.release(), surface, canvas.release());
}

MpvEngine::MpvEngine(mpv_handle* handle, QWidget* surface, QWidget* canvas)
    : m_mpv(handle), m_surface(surface), m_canvas(canvas)
{
    mpv_observe_property(m_mpv, observeCoreIdle, "core-idle", MPV_FORMAT_FLAG);
    mpv_observe_property(m_mpv, observeCachePause, "paused-for-cache", MPV_FORMAT_FLAG);
    mpv_observe_property(m_mpv, observeFileSize, "file-size", MPV_FORMAT_INT64);
    // The position of the sound the output has played (its latency taken off): it moves once
    // sound reaches the sound server.
    mpv_observe_property(m_mpv, observeAudioPts, "audio-pts", MPV_FORMAT_DOUBLE);
    // The reasons of failures come only as log messages.
    mpv_request_log_messages(m_mpv, "warn");
    // The stream's title: ICY StreamTitle for a radio stream, the title tag for other media.
    // media-title is not used: without a title it names the file.
    mpv_observe_property(m_mpv, observeIcyTitle, "metadata/by-key/icy-title", MPV_FORMAT_STRING);
    mpv_observe_property(m_mpv, observeTagTitle, "metadata/by-key/title", MPV_FORMAT_STRING);
    mpv_observe_property(m_mpv, observeStreamName, "metadata/by-key/icy-name", MPV_FORMAT_STRING);
    // The chosen video track's number, "no" without one.
    mpv_observe_property(m_mpv, observeVideoTrack, "vid", MPV_FORMAT_STRING);
    m_shown = m_surface && !m_surface->isHidden();
    showSurface();
    // Called on mpv's own threads: only hand the work to the main thread.
    mpv_set_wakeup_callback(
        m_mpv,
        [](void* engine) {
            QMetaObject::invokeMethod(static_cast<MpvEngine*>(engine), "drainEvents", Qt::QueuedConnection);
        },
        this);
}

MpvEngine::~MpvEngine()
{
    mpv_set_wakeup_callback(m_mpv, nullptr, nullptr);
    mpv_terminate_destroy(m_mpv);
    // mpv no longer draws: the canvas can go (unless the surface took it along already).
    delete m_canvas.data();
}

void MpvEngine::play(const std::string& address)
{
    const char* command[] = {"loadfile", address.c_str(), "replace", nullptr};
    mpv_command(m_mpv, command);
}

void MpvEngine::stop()
{
    const char* command[] = {"stop", nullptr};
    mpv_command(m_mpv, command);
}

void MpvEngine::setVisible(bool visible)
{
    m_shown = visible;
    showSurface();
}

bool MpvEngine::isVisible() const
{
    return m_surface && m_shown;
}

// The surface covers the panel only while a picture plays in it.
void MpvEngine::showSurface()
{
    if (m_surface)
        m_surface->setVisible(m_shown && m_video);
}

// mpv's volume is cubic: its level v gives the amplitude (v / 100)^3.
int MpvEngine::volume() const
{
    double level = 0;
    if (mpv_get_property(m_mpv, "volume", MPV_FORMAT_DOUBLE, &level) < 0)
        return 0;
    const double amplitude = std::pow(std::clamp(level, 0.0, 100.0) / 100.0, 3.0);
    return static_cast<int>(std::lround(amplitude * 100));
}

void MpvEngine::setVolume(int percent)
{
    double level = 100.0 * std::cbrt(std::clamp(percent, 0, 100) / 100.0);
    mpv_set_property(m_mpv, "volume", MPV_FORMAT_DOUBLE, &level);
}

bool MpvEngine::idle() const
{
    int idle = 0;
    mpv_get_property(m_mpv, "idle-active", MPV_FORMAT_FLAG, &idle);
    return idle != 0;
}

std::string MpvEngine::videoOutput() const
{
    char* value = mpv_get_property_string(m_mpv, "vo");
    const std::string result = value ? value : "";
    mpv_free(value);
    return result;
}

void MpvEngine::drainEvents()
{
    for (;;) {
        const mpv_event* event = mpv_wait_event(m_mpv, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handle(*event);
    }
    if (m_end) {
        EngineEnd end = *m_end;
        m_end.reset();
        if (!end.error.empty() && !m_failure.error.empty())
            end = m_failure;
        ended(end);
    }
}

// Buffering runs from the start of loading, and again while playback waits for the cache, until
// the core plays (core-idle goes false) and the sound it played has moved on since (audio-pts).
void MpvEngine::handle(const mpv_event& event)
{
    switch (event.event_id) {
    case MPV_EVENT_START_FILE:
        m_failure = {};
        m_sized = false;
        m_end.reset();
        m_coreIdle = true;
        m_noAudio = false;
        setBuffering(true);
        break;
    case MPV_EVENT_FILE_LOADED: {
        // Without sound (a picture alone) nothing moves audio-pts: playing is the core's word.
        int64_t audioTrack = 0;
        m_noAudio = mpv_get_property(m_mpv, "current-tracks/audio/id", MPV_FORMAT_INT64, &audioTrack) < 0;
        checkSound();
        break;
    }
    case MPV_EVENT_END_FILE: {
        m_buffering = false;
        const auto& end = *static_cast<const mpv_event_end_file*>(event.data);
        // Reported once the log messages queued before it are read: mpv hands out its events first.
        if (end.reason == MPV_END_FILE_REASON_EOF)
            m_end = EngineEnd{{}, 0, m_sized};
        else if (end.reason == MPV_END_FILE_REASON_ERROR)
            m_end = EngineEnd{mpv_error_string(end.error), 0, false};
        break;
    }
    case MPV_EVENT_LOG_MESSAGE: {
        const auto& message = *static_cast<const mpv_event_log_message*>(event.data);
        // The network layer's own words (a refused address is only a warning to it); mpv's
        // "Failed to open" after them says less.
        const std::string_view text = message.text;
        const bool network = std::string_view(message.prefix) == "ffmpeg" &&
            (text.starts_with("http:") || text.starts_with("https:") || text.starts_with("tcp:") ||
             text.starts_with("tls:"));
        const bool error = message.log_level <= MPV_LOG_LEVEL_ERROR;
        if (network || (error && m_failure.error.empty()))
            m_failure = mpvFailure(text);
        break;
    }
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto& property = *static_cast<const mpv_event_property*>(event.data);
        // Only a file has a size; a live stream has none.
        if (event.reply_userdata == observeFileSize)
            m_sized = property.format == MPV_FORMAT_INT64 && *static_cast<const int64_t*>(property.data) > 0;
        else if (event.reply_userdata == observeCachePause && flagValue(property))
            setBuffering(true);
        else if (event.reply_userdata == observeCoreIdle && property.format == MPV_FORMAT_FLAG) {
            m_coreIdle = flagValue(property);
            checkSound();
        } else if (event.reply_userdata == observeAudioPts && property.format == MPV_FORMAT_DOUBLE) {
            soundAt(*static_cast<const double*>(property.data));
        } else if (event.reply_userdata == observeIcyTitle)
            setTitle(m_icyTitle, stringValue(property));
        else if (event.reply_userdata == observeTagTitle)
            setTitle(m_tagTitle, stringValue(property));
        else if (event.reply_userdata == observeStreamName)
            setStreamName(stringValue(property));
        else if (event.reply_userdata == observeVideoTrack) {
            const std::string track = stringValue(property);
            m_video = !track.empty() && track.find_first_not_of("0123456789") == std::string::npos;
            showSurface();
        }
        break;
    }
    default: break;
    }
}

void MpvEngine::ended(const EngineEnd& end)
{
    if (onEnded)
        onEnded(end);
}

void MpvEngine::soundAt(double seconds)
{
    if (!m_soundMark)
        m_soundMark = seconds;
    else if (seconds > *m_soundMark)
        m_soundMoved = true;
    checkSound();
}

void MpvEngine::checkSound()
{
    if (m_buffering && !m_coreIdle && (m_soundMoved || m_noAudio))
        setBuffering(false);
}

void MpvEngine::setBuffering(bool buffering)
{
    if (buffering == m_buffering)
        return;
    m_buffering = buffering;
    if (buffering) {
        // The sound has to move on from where it is now.
        m_soundMark.reset();
        m_soundMoved = false;
    }
    if (onBuffering)
        onBuffering(buffering ? bufferingUnknown : playbackRuns);
}

void MpvEngine::setTitle(std::string& source, std::string title)
{
    source = std::move(title);
    const std::string& now = m_icyTitle.empty() ? m_tagTitle : m_icyTitle;
    if (now == m_title)
        return;
    m_title = now;
    if (onTitle)
        onTitle(m_title);
}

void MpvEngine::setStreamName(std::string name)
{
    if (name == m_streamName)
        return;
    m_streamName = std::move(name);
    if (onStreamName)
        onStreamName(m_streamName);
}
