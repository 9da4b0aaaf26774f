#pragma once
#include "player/playback/httpport.h"
#include "tests/support/calllog.h"

#include <cstdint>
#include <deque>
#include <string>

// Answers each GET with the next queued result (or a default body), after the progress events
// a real client would raise.
class TFakeHttp final : public IHttpClient {
public:
    explicit TFakeHttp(TLog& log) : Flog(log) {}
    THttpResult get(const std::string& url) override
    {
        Flog.push_back("get " + url);
        THttpResult result{true, defaultbody, {}};
        if (!results.empty()) {
            result = results.front();
            results.pop_front();
        }
        if (onconnected)
            onconnected();
        if (result.ok && onwork && !result.body.empty())
            onwork(static_cast<std::int64_t>(result.body.size()));
        return result;
    }
    void disconnect() override { Flog.push_back("disconnect"); }

    std::string defaultbody = "[playlist]\nFile1=http://first.example/stream.mp3\nTitle1=x\n";
    std::deque<THttpResult> results;

private:
    TLog& Flog;
};
