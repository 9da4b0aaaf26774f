#pragma once
#include "player/playback/httpport.h"
#include "player/playback/statusdisplay.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

// The user agent the window's downloads send.
inline constexpr std::string_view downloadUserAgent = "Mozilla/3.0 (compatible; Indy Library)";

// The downloads of the window (playlists and the catalogue update) through the HTTP port: the
// progress in the status bar and the busy pointer while any runs. Each ends later, by its done,
// by its own cancel, or by Escape (cancelAll), which tells its cancelled instead.
class HttpDownloads {
public:
    using DoneCallback = std::function<void(HttpResult)>;

    HttpDownloads(IHttpRequests& http, IStatusDisplay& status);
    // Every download still running ends without a word.
    ~HttpDownloads();
    HttpDownloads(const HttpDownloads&) = delete;
    HttpDownloads& operator=(const HttpDownloads&) = delete;

    // Starts the GET; returns its number for cancel. When it ends, the pointer goes back (once
    // nothing else downloads) and the status bar is emptied before done is called. A download
    // of more than maxBytes (0: no limit but the port's) ends as failed.
    std::uint64_t start(const std::string& url, DoneCallback done, std::int64_t maxBytes = 0,
                        std::function<void()> cancelled = {});
    // The download ends without calling done or cancelled; an unknown number is ignored.
    void cancel(std::uint64_t download);
    // Escape in the main window: every download ends, each telling its cancelled; the status bar
    // is emptied. False when none was running.
    bool cancelAll();
    bool running() const { return !m_active.empty(); }

    // The progress: a connection made, bytes of a body arrived.
    void connected();
    void bytesArrived(std::uint64_t download, std::int64_t bytes);

    std::int64_t byteCounter() const { return m_byteCounter; }

private:
    struct Active {
        std::uint64_t request;
        std::int64_t maxBytes;
        std::int64_t received = 0;
        DoneCallback done;
        std::function<void()> cancelled;
    };

    // Takes the download out of the table, with the pointer and the status bar put back; returns
    // its done (empty when the download is unknown).
    DoneCallback finish(std::uint64_t download);

    IHttpRequests& m_http;
    IStatusDisplay& m_status;
    std::map<std::uint64_t, Active> m_active;
    std::uint64_t m_next = 0;
    std::int64_t m_byteCounter = 0;
};
