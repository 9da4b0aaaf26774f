#include "player/playback/httpdownload.h"

#include "common/text.h"
#include "player/playback/playbacktexts.h"

#include <utility>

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

THttpResult THttpDownloads::download(const std::string& url, std::int64_t maxbytes)
{
    // A download started meanwhile (the window stays live) keeps its own limit.
    const std::int64_t outerlimit = std::exchange(Fmaxbytes, maxbytes);
    const bool outertoolarge = std::exchange(Ftoolarge, false);
    THttpResult result = download(url);
    if (Ftoolarge)
        result = {false, {}, "The download is larger than " + formatThousands(maxbytes) + " bytes and was stopped"};
    Fmaxbytes = outerlimit;
    Ftoolarge = outertoolarge;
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
    Fstatus.setstatusbar(formatThousands(Fbytecounter) + std::string(bytesreceivedsuffix));
    if (Fmaxbytes > 0 && Fbytecounter > Fmaxbytes && !Ftoolarge) {
        Ftoolarge = true;
        Fhttp.disconnect();
    }
}
