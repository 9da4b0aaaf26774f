#pragma once
#include "player/playback/httpport.h"

#include <QNetworkAccessManager>
#include <QObject>

#include <cstdint>
#include <map>
#include <memory>

// Limits of each GET.
struct HttpLimits {
    // A larger answer ends as a failure.
    std::int64_t maxBytes = std::int64_t{16} * 1024 * 1024;
    // An answer that sends nothing for this long ends as a failure.
    int stallTimeoutMs = 30000;
    int maxRedirects = 10;
};

// The station directory's answers are small and its servers quick: a search gives up sooner than
// a download of the window.
inline constexpr HttpLimits directoryHttpLimits{8 * 1024 * 1024, 15000, 5};

// The HTTP port on QNetworkAccessManager, fully asynchronous: the answer comes through the event
// loop, so nothing waits. No proxy is used; the connections are closed once no GET is in progress.
class QtHttpRequests final : public QObject, public IHttpRequests {
public:
    QtHttpRequests();
    explicit QtHttpRequests(HttpLimits limits);
    ~QtHttpRequests() override;
    QtHttpRequests(const QtHttpRequests&) = delete;
    QtHttpRequests& operator=(const QtHttpRequests&) = delete;

    std::uint64_t startGet(const std::string& url, const std::string& userAgent, DoneCallback done,
                           HttpProgress progress = {}) override;
    void cancel(std::uint64_t request) override;

private:
    struct Active;
    // The request out of the table, its timer stopped and its reply let go; null when unknown.
    std::unique_ptr<Active> take(std::uint64_t request);
    void fail(std::uint64_t request, std::string text);
    void end(std::uint64_t request);
    // Closes the kept connections once the last GET is over.
    void closeWhenIdle();

    HttpLimits m_limits;
    QNetworkAccessManager m_manager;
    std::map<std::uint64_t, std::unique_ptr<Active>> m_active;
    std::uint64_t m_next = 0;
};
