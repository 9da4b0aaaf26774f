#include "platform/mpv/mpvengine.h"

#include "platform/qt/nativesurface.h"

#include <QGuiApplication>

#include <mpv/client.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cmath>
#include <string>
#include <string_view>

namespace {

enum TObserved : uint64_t {
    observecoreidle = 1,
    observecachepause = 2,
    observefilesize = 3,
    observeicytitle = 4,
    observetagtitle = 5,
    observestreamname = 6
};

bool flagvalue(const mpv_event_property& property)
{
    return property.format == MPV_FORMAT_FLAG && *static_cast<const int*>(property.data) != 0;
}

// A string property's bytes as mpv has them (not always UTF-8); empty when the property is gone.
std::string stringvalue(const mpv_event_property& property)
{
    if (property.format != MPV_FORMAT_STRING)
        return {};
    const char* text = *static_cast<char* const*>(property.data);
    return text ? text : "";
}

std::string choosevideooutput(const TMpvOptions& options)
{
    if (!options.videooutput.empty())
        return options.videooutput;
    // mpv can only draw into the window of an X11 display (also under XWayland).
    if (QGuiApplication::platformName() == "xcb")
        return "gpu,x11";
    return "null";
}

// A log line as a short reason: "tcp: Connection to tcp://h:1 failed: Connection refused" gives
// "Connection refused", "http: HTTP error 404 Not Found" gives that with the status 404.
TEngineEnd mpvfailure(std::string_view text)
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

struct TMpvDestroyer {
    void operator()(mpv_handle* handle) const { mpv_terminate_destroy(handle); }
};

}  // namespace

std::unique_ptr<TMpvEngine> creatempvengine(QWidget* surface, const TMpvOptions& options)
{
    // libmpv refuses to start under any other numeric locale, and Qt sets the user's.
    std::setlocale(LC_NUMERIC, "C");
    std::unique_ptr<mpv_handle, TMpvDestroyer> handle(mpv_create());
    if (!handle)
        return nullptr;
    const std::string videooutput = choosevideooutput(options);
    mpv_set_option_string(handle.get(), "vo", videooutput.c_str());
    if (!options.audiooutput.empty())
        mpv_set_option_string(handle.get(), "ao", options.audiooutput.c_str());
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

    if (videooutput != "null") {
        makenative(*surface);
        const std::string wid = std::to_string(surface->winId());
        mpv_set_option_string(handle.get(), "wid", wid.c_str());
    }
    if (mpv_initialize(handle.get()) < 0)
        return nullptr;
    return std::make_unique<TMpvEngine>(handle.release(), surface);
}

TMpvEngine::TMpvEngine(mpv_handle* handle, QWidget* surface) : Fmpv(handle), Fsurface(surface)
{
    mpv_observe_property(Fmpv, observecoreidle, "core-idle", MPV_FORMAT_FLAG);
    mpv_observe_property(Fmpv, observecachepause, "paused-for-cache", MPV_FORMAT_FLAG);
    mpv_observe_property(Fmpv, observefilesize, "file-size", MPV_FORMAT_INT64);
    // The reasons of failures come only as log messages.
    mpv_request_log_messages(Fmpv, "warn");
    // The stream's title: ICY StreamTitle for a radio stream, the title tag for other media.
    // media-title is not used: without a title it names the file.
    mpv_observe_property(Fmpv, observeicytitle, "metadata/by-key/icy-title", MPV_FORMAT_STRING);
    mpv_observe_property(Fmpv, observetagtitle, "metadata/by-key/title", MPV_FORMAT_STRING);
    mpv_observe_property(Fmpv, observestreamname, "metadata/by-key/icy-name", MPV_FORMAT_STRING);
    // Called on mpv's own threads: only hand the work to the main thread.
    mpv_set_wakeup_callback(
        Fmpv,
        [](void* engine) {
            QMetaObject::invokeMethod(static_cast<TMpvEngine*>(engine), "drainevents", Qt::QueuedConnection);
        },
        this);
}

TMpvEngine::~TMpvEngine()
{
    mpv_set_wakeup_callback(Fmpv, nullptr, nullptr);
    mpv_terminate_destroy(Fmpv);
}

void TMpvEngine::play(const std::string& url)
{
    const char* command[] = {"loadfile", url.c_str(), "replace", nullptr};
    mpv_command(Fmpv, command);
}

void TMpvEngine::close()
{
    const char* command[] = {"stop", nullptr};
    mpv_command(Fmpv, command);
}

void TMpvEngine::setvisible(bool visible)
{
    if (Fsurface)
        Fsurface->setVisible(visible);
}

bool TMpvEngine::isvisible() const
{
    return Fsurface && !Fsurface->isHidden();
}

int TMpvEngine::volume() const
{
    double volume = 0;
    if (mpv_get_property(Fmpv, "volume", MPV_FORMAT_DOUBLE, &volume) < 0)
        return 0;
    return static_cast<int>(std::lround(volume));
}

void TMpvEngine::setvolume(int volume)
{
    double value = std::clamp(volume, 0, 100);
    mpv_set_property(Fmpv, "volume", MPV_FORMAT_DOUBLE, &value);
}

bool TMpvEngine::idle() const
{
    int idle = 0;
    mpv_get_property(Fmpv, "idle-active", MPV_FORMAT_FLAG, &idle);
    return idle != 0;
}

std::string TMpvEngine::videooutput() const
{
    char* value = mpv_get_property_string(Fmpv, "vo");
    const std::string result = value ? value : "";
    mpv_free(value);
    return result;
}

void TMpvEngine::drainevents()
{
    for (;;) {
        const mpv_event* event = mpv_wait_event(Fmpv, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handle(*event);
    }
    if (Fend) {
        TEngineEnd end = *Fend;
        Fend.reset();
        if (!end.error.empty() && !Ffailure.error.empty())
            end = Ffailure;
        ended(end);
    }
}

// Buffering runs from the start of loading, and again while playback waits for the cache, until
// the core plays (core-idle goes false).
void TMpvEngine::handle(const mpv_event& event)
{
    switch (event.event_id) {
    case MPV_EVENT_START_FILE:
        Ffailure = {};
        Fsized = false;
        Fend.reset();
        setbuffering(true);
        break;
    case MPV_EVENT_END_FILE: {
        Fbuffering = false;
        const auto& end = *static_cast<const mpv_event_end_file*>(event.data);
        // Reported once the log messages queued before it are read: mpv hands out its events first.
        if (end.reason == MPV_END_FILE_REASON_EOF)
            Fend = TEngineEnd{{}, 0, Fsized};
        else if (end.reason == MPV_END_FILE_REASON_ERROR)
            Fend = TEngineEnd{mpv_error_string(end.error), 0, false};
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
        if (network || (error && Ffailure.error.empty()))
            Ffailure = mpvfailure(text);
        break;
    }
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto& property = *static_cast<const mpv_event_property*>(event.data);
        // Only a file has a size; a live stream has none.
        if (event.reply_userdata == observefilesize)
            Fsized = property.format == MPV_FORMAT_INT64 && *static_cast<const int64_t*>(property.data) > 0;
        else if (event.reply_userdata == observecachepause && flagvalue(property))
            setbuffering(true);
        else if (event.reply_userdata == observecoreidle && property.format == MPV_FORMAT_FLAG && !flagvalue(property))
            setbuffering(false);
        else if (event.reply_userdata == observeicytitle)
            settitle(Ficytitle, stringvalue(property));
        else if (event.reply_userdata == observetagtitle)
            settitle(Ftagtitle, stringvalue(property));
        else if (event.reply_userdata == observestreamname)
            setstreamname(stringvalue(property));
        break;
    }
    default: break;
    }
}

void TMpvEngine::ended(const TEngineEnd& end)
{
    if (onended)
        onended(end);
}

void TMpvEngine::setbuffering(bool buffering)
{
    if (buffering == Fbuffering)
        return;
    Fbuffering = buffering;
    if (onbuffering)
        onbuffering(buffering);
}

void TMpvEngine::settitle(std::string& source, std::string title)
{
    source = std::move(title);
    const std::string& now = Ficytitle.empty() ? Ftagtitle : Ficytitle;
    if (now == Ftitle)
        return;
    Ftitle = now;
    if (ontitle)
        ontitle(Ftitle);
}

void TMpvEngine::setstreamname(std::string name)
{
    if (name == Fstreamname)
        return;
    Fstreamname = std::move(name);
    if (onstreamname)
        onstreamname(Fstreamname);
}
