#include "player/playback/httpdownload.h"

#include "common/text.h"
#include "player/playback/playbacktexts.h"

THttpDownloads::THttpDownloads(IHttpClient& http, IStatusDisplay& status) : Fhttp(http), Fstatus(status)
{
    Fhttp.onconnected = [this] { IdHTTPConnected(); };
    Fhttp.onwork = [this](std::int64_t bytes) { IdHTTPWork(bytes); };
}

THttpDownloads::~THttpDownloads()
{
    Fhttp.onconnected = nullptr;
    Fhttp.onwork = nullptr;
}

THttpResult THttpDownloads::download(const std::string& url)
{
    Fstatus.setbusy(true);
    THttpResult result = Fhttp.get(url);
    Fstatus.setbusy(false);
    Fstatus.setstatusbar({});
    return result;
}

void THttpDownloads::cancel()
{
    Fhttp.disconnect();
    Fstatus.setstatusbar({});
}

void THttpDownloads::IdHTTPConnected()
{
    Fstatus.setstatusbar(std::string(httpconnectedtext));
    Fbytecounter = 0;
}

void THttpDownloads::IdHTTPWork(std::int64_t bytes)
{
    Fbytecounter += bytes;
    Fstatus.setstatusbar(formatbytes(Fbytecounter) + std::string(bytesreceivedsuffix));
}
