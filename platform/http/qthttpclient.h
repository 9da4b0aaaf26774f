#pragma once
#include "player/playback/httpport.h"

#include <QNetworkAccessManager>

#include <cstdint>
#include <memory>
#include <vector>

class QNetworkReply;

// Limits of one download.
struct THttpLimits {
    // Larger than any catalogue or playlist can be.
    std::int64_t maxbytes = std::int64_t{16} * 1024 * 1024;
    // A download that receives nothing for this long ends.
    int stalltimeoutms = 30000;
    int maxredirects = 10;
};

// The HTTP client on QNetworkAccessManager: each GET waits in a local event loop, so the window
// keeps repainting and handling input.
class TQtHttpClient final : public IHttpClient {
public:
    explicit TQtHttpClient(THttpLimits limits = {});
    ~TQtHttpClient() override;

    THttpResult get(const std::string& url) override;
    void disconnect() override;

private:
    // Made at the first download, not with the player's window.
    QNetworkAccessManager& manager();

    THttpLimits Flimits;
    std::unique_ptr<QNetworkAccessManager> Fmanager;
    std::vector<QNetworkReply*> Factive;
};
