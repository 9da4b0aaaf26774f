#include "player/playback/httpdownload.h"

#include "common/text.h"
#include "player/playback/playbacktexts.h"

#include <utility>
#include <vector>

HttpDownloads::HttpDownloads(IHttpRequests& http, IStatusDisplay& status) : m_http(http), m_status(status) {}

HttpDownloads::~HttpDownloads()
{
    for (const auto& [download, active] : m_active)
        m_http.cancel(active.request);
}

std::uint64_t HttpDownloads::start(const std::string& url, DoneCallback done, std::int64_t maxBytes,
                                   std::function<void()> cancelled)
{
    const std::uint64_t download = ++m_next;
    if (m_active.empty())
        m_status.setbusy(true);
    m_active.emplace(download, Active{0, maxBytes, 0, std::move(done), std::move(cancelled)});
    const std::uint64_t request =
        m_http.startGet(url, std::string(downloadUserAgent),
                        [this, download](HttpResult result) {
                            if (const DoneCallback answered = finish(download))
                                answered(std::move(result));
                        },
                        {[this] { connected(); },
                         [this, download](std::int64_t bytes) { bytesArrived(download, bytes); }});
    m_active.at(download).request = request;
    return download;
}

HttpDownloads::DoneCallback HttpDownloads::finish(std::uint64_t download)
{
    const auto found = m_active.find(download);
    if (found == m_active.end())
        return {};
    DoneCallback done = std::move(found->second.done);
    m_active.erase(found);
    if (m_active.empty())
        m_status.setbusy(false);
    m_status.setstatusbar({});
    return done;
}

void HttpDownloads::cancel(std::uint64_t download)
{
    if (const auto found = m_active.find(download); found != m_active.end()) {
        m_http.cancel(found->second.request);
        finish(download);
    }
}

bool HttpDownloads::cancelAll()
{
    std::vector<std::function<void()>> toTell;
    for (auto& [download, active] : m_active) {
        m_http.cancel(active.request);
        toTell.push_back(std::move(active.cancelled));
    }
    const bool any = !m_active.empty();
    m_active.clear();
    if (any)
        m_status.setbusy(false);
    m_status.setstatusbar({});
    for (const auto& cancelled : toTell)
        if (cancelled)
            cancelled();
    return any;
}

void HttpDownloads::connected()
{
    m_status.setstatusbar(std::string(httpconnectedtext));
    m_byteCounter = 0;
}

void HttpDownloads::bytesArrived(std::uint64_t download, std::int64_t bytes)
{
    m_byteCounter += bytes;
    m_status.setstatusbar(formatThousands(m_byteCounter) + std::string(bytesreceivedsuffix));
    const auto found = m_active.find(download);
    if (found == m_active.end())
        return;
    Active& active = found->second;
    active.received += bytes;
    if (active.maxBytes <= 0 || active.received <= active.maxBytes)
        return;
    const std::int64_t maxBytes = active.maxBytes;
    m_http.cancel(active.request);
    if (const DoneCallback answered = finish(download))
        answered({false, {}, "The download is larger than " + formatThousands(maxBytes) + " bytes and was stopped"});
}
