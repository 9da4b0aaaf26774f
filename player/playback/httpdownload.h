#pragma once
#include "player/playback/httpport.h"
#include "player/playback/statusdisplay.h"

#include <cstdint>
#include <string>

// The downloads of the window (playlists and the catalogue update) through the one HTTP client:
// the progress in the status bar, the busy pointer and the connection closed after each GET.
class THttpDownloads {
public:
    THttpDownloads(IHttpClient& http, IStatusDisplay& status);
    ~THttpDownloads();
    THttpDownloads(const THttpDownloads&) = delete;
    THttpDownloads& operator=(const THttpDownloads&) = delete;

    // The GET with the busy pointer; whatever happens, then the pointer back and the status bar
    // emptied (the client closes the connection itself). Failures are the caller's to report.
    THttpResult download(const std::string& url);

    // Escape in the main window: a download in progress ends as failed.
    void cancel();

    // IdHTTPConnected and IdHTTPWork.
    void IdHTTPConnected();
    void IdHTTPWork(std::int64_t bytes);

    std::int64_t bytecounter() const { return Fbytecounter; }

private:
    IHttpClient& Fhttp;
    IStatusDisplay& Fstatus;
    std::int64_t Fbytecounter = 0;
};
