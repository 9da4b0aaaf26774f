#pragma once
#include "player/directory/directoryports.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

// The directory's HTTP port: answers are looked up by address when the test calls complete(),
// never inside startGet, as the real client's come later from the event loop.
class TFakeDirectoryHttp final : public IDirectoryHttp {
public:
    struct TSent {
        std::string url;
        std::string userAgent;
    };

    std::uint64_t startGet(const std::string& url, const std::string& userAgent, DoneCallback done) override
    {
        sent.push_back({url, userAgent});
        Fpending.push_back({++Fnext, url, std::move(done)});
        return Fnext;
    }
    void cancel(std::uint64_t request) override
    {
        std::erase_if(Fpending, [request](const TPending& pending) { return pending.id == request; });
        ++cancelled;
    }

    // Answers every request waiting now (not those their answers start); the count answered.
    int complete()
    {
        std::deque<TPending> now;
        now.swap(Fpending);
        for (TPending& pending : now) {
            const auto found = answers.find(pending.url);
            pending.done(found != answers.end() ? found->second : THttpResult{false, {}, "Connection refused"});
        }
        return static_cast<int>(now.size());
    }
    // Answers until nothing is waiting.
    void completeall()
    {
        while (complete() > 0) {}
    }
    std::size_t waiting() const { return Fpending.size(); }

    // Full address to answer; an address not listed fails as a refused connection.
    std::map<std::string, THttpResult> answers;
    std::vector<TSent> sent;
    int cancelled = 0;

private:
    struct TPending {
        std::uint64_t id;
        std::string url;
        DoneCallback done;
    };
    std::deque<TPending> Fpending;
    std::uint64_t Fnext = 0;
};
