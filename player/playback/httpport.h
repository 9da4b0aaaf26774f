#pragma once
#include <cstdint>
#include <functional>
#include <string>

// The outcome of one GET.
struct HttpResult {
    bool ok = false;
    std::string body;  // the response body's bytes, when ok
    std::string error;  // the client's text of the failure, when not ok
};

// What a GET tells while it runs; either may be empty.
struct HttpProgress {
    // A connection was made and the request sent.
    std::function<void()> connected;
    // Bytes of the body arrived: the number since the previous call.
    std::function<void(std::int64_t bytes)> bytesArrived;
};

// The program's one HTTP port, asynchronous so that nothing waits for the network: done is called
// once, later, on the main thread (never inside startGet), unless the request was cancelled first.
// Redirects are followed and cookies kept; oversized, stalled and endless answers end as failures.
class IHttpRequests {
public:
    using DoneCallback = std::function<void(HttpResult)>;
    virtual ~IHttpRequests() = default;
    // Returns the request's number, for cancel. The progress callbacks are called only before done
    // and never after a cancel.
    virtual std::uint64_t startGet(const std::string& url, const std::string& userAgent, DoneCallback done,
                                   HttpProgress progress = {}) = 0;
    // The request ends without calling its done; an unknown or finished number is ignored.
    virtual void cancel(std::uint64_t request) = 0;
};
