#pragma once
#include "player/catalogue/streamnameport.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

// The stream-name lookup: lookups wait until the test answers them, never inside startLookup, as
// the real client's answers come later from the event loop.
class FakeStreamNameLookup final : public IStreamNameLookup {
public:
    std::uint64_t startLookup(const std::string& url, const std::string& userAgent, DoneCallback done) override
    {
        asked.push_back(url);
        userAgents.push_back(userAgent);
        m_pending.push_back({++m_next, url, std::move(done)});
        return m_next;
    }
    void cancel(std::uint64_t lookup) override
    {
        const auto found = find(lookup);
        if (found == m_pending.end())
            return;
        cancelled.push_back(found->url);
        m_pending.erase(found);
    }

    // Answers the oldest waiting lookup: the address's entry of answers, else unlisted. False when
    // none waits.
    bool answerNext()
    {
        if (m_pending.empty())
            return false;
        Pending pending = std::move(m_pending.front());
        m_pending.pop_front();
        const auto listed = answers.find(pending.url);
        pending.done(listed == answers.end() ? unlisted : listed->second);
        return true;
    }
    // Answers until nothing waits.
    void answerAll()
    {
        while (answerNext()) {}
    }
    std::size_t waiting() const { return m_pending.size(); }

    std::map<std::string, StreamNameAnswer> answers;
    // What a stream not listed gives: no answer within the time limit.
    StreamNameAnswer unlisted{false, {}, "The stream sent no answer within 3 seconds"};
    std::vector<std::string> asked;
    std::vector<std::string> userAgents;
    std::vector<std::string> cancelled;

private:
    struct Pending {
        std::uint64_t id;
        std::string url;
        DoneCallback done;
    };
    std::deque<Pending>::iterator find(std::uint64_t id)
    {
        return std::find_if(m_pending.begin(), m_pending.end(), [id](const Pending& p) { return p.id == id; });
    }

    std::deque<Pending> m_pending;
    std::uint64_t m_next = 0;
};
