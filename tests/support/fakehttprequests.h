#pragma once
#include "player/playback/httpport.h"
#include "tests/support/calllog.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

// The HTTP port: requests wait until the test calls complete(), never answered inside startGet,
// as the real client's answers come later from the event loop. Each answer comes after the
// progress a real client would report: the connection, then the body's bytes.
class FakeHttpRequests final : public IHttpRequests {
public:
    struct Sent {
        std::string url;
        std::string userAgent;
    };

    FakeHttpRequests() = default;
    // Each GET and cancel also goes into the log ("get <url>", "cancel <url>").
    explicit FakeHttpRequests(TLog& log) : m_log(&log) {}

    std::uint64_t startGet(const std::string& url, const std::string& userAgent, DoneCallback done,
                           HttpProgress progress = {}) override
    {
        if (m_log)
            m_log->push_back("get " + url);
        sent.push_back({url, userAgent});
        m_pending.push_back({++m_next, url, std::move(done), std::move(progress)});
        return m_next;
    }
    void cancel(std::uint64_t request) override
    {
        const auto found = std::find_if(m_pending.begin(), m_pending.end(),
                                        [request](const Pending& pending) { return pending.id == request; });
        if (found == m_pending.end())
            return;
        if (m_log)
            m_log->push_back("cancel " + found->url);
        m_pending.erase(found);
        ++cancelled;
    }

    // Answers every request waiting now (not those their answers start); the count answered.
    int complete()
    {
        std::vector<std::uint64_t> now;
        for (const Pending& pending : m_pending)
            now.push_back(pending.id);
        int answered = 0;
        for (const std::uint64_t id : now)
            answered += answer(id) ? 1 : 0;
        return answered;
    }
    // Answers until nothing is waiting.
    void completeAll()
    {
        while (complete() > 0) {}
    }
    std::size_t waiting() const { return m_pending.size(); }

    // Full address to answer; an address not listed takes the next of results, then unlisted.
    std::map<std::string, HttpResult> answers;
    std::deque<HttpResult> results;
    HttpResult unlisted{false, {}, "Connection refused"};
    std::vector<Sent> sent;
    int cancelled = 0;

private:
    struct Pending {
        std::uint64_t id;
        std::string url;
        DoneCallback done;
        HttpProgress progress;
    };

    // False when the request was cancelled meanwhile.
    bool answer(std::uint64_t id)
    {
        const auto found = findPending(id);
        if (found == m_pending.end())
            return false;
        const Pending pending = *found;
        HttpResult result = unlisted;
        if (const auto listed = answers.find(pending.url); listed != answers.end()) {
            result = listed->second;
        } else if (!results.empty()) {
            result = results.front();
            results.pop_front();
        }
        // The progress may cancel the request: each step goes on only while it waits.
        if (pending.progress.connected)
            pending.progress.connected();
        if (result.ok && !result.body.empty() && pending.progress.bytesArrived && findPending(id) != m_pending.end())
            pending.progress.bytesArrived(static_cast<std::int64_t>(result.body.size()));
        const auto still = findPending(id);
        if (still == m_pending.end())
            return true;
        m_pending.erase(still);
        pending.done(std::move(result));
        return true;
    }
    std::deque<Pending>::iterator findPending(std::uint64_t id)
    {
        return std::find_if(m_pending.begin(), m_pending.end(),
                            [id](const Pending& pending) { return pending.id == id; });
    }

    TLog* m_log = nullptr;
    std::deque<Pending> m_pending;
    std::uint64_t m_next = 0;
};
