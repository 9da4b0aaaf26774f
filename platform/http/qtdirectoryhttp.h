#pragma once
#include "player/directory/directoryports.h"

#include <QNetworkAccessManager>
#include <QObject>

#include <cstdint>
#include <map>
#include <memory>

// The directory's HTTP on QNetworkAccessManager, fully asynchronous: the answer comes through
// the event loop, so nothing waits. An answer larger than maxbytes, one that stalls, or one
// redirected more than maxredirects times ends as a failure.
class TQtDirectoryHttp final : public QObject, public IDirectoryHttp {
public:
    struct TLimits {
        std::int64_t maxbytes = 8 * 1024 * 1024;
        int stalltimeoutms = 15000;
        int maxredirects = 5;
    };

    TQtDirectoryHttp();
    explicit TQtDirectoryHttp(TLimits limits);
    ~TQtDirectoryHttp() override;

    std::uint64_t startGet(const std::string& url, const std::string& userAgent, DoneCallback done) override;
    void cancel(std::uint64_t request) override;

private:
    struct TActive;
    // The request out of the table, its timer stopped and its reply let go; null when unknown.
    std::unique_ptr<TActive> take(std::uint64_t request);
    void fail(std::uint64_t request, std::string text);
    void end(std::uint64_t request);

    TLimits Flimits;
    QNetworkAccessManager Fmanager;
    std::map<std::uint64_t, std::unique_ptr<TActive>> Factive;
    std::uint64_t Fnext = 0;
};
