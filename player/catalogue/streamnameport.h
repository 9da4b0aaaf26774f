#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What a stream's answer said of its name.
struct StreamNameAnswer {
    bool ok = false;  // the stream answered with its headers
    // The bytes of the header that names the stream (icy-name, else ice-name, else
    // x-audiocast-name) as sent; empty when it sends none.
    std::string name;
    std::string error;  // the client's text of the failure, when not ok
};

// Asks a stream address for the name it gives itself: the request asks for the stream's ICY
// details, ends as soon as the answer's headers are in (the stream itself is never read) and gives
// up after a short time. done is called once, later, on the main thread (never inside
// startLookup), unless the lookup was cancelled first.
class IStreamNameLookup {
public:
    using DoneCallback = std::function<void(StreamNameAnswer)>;
    virtual ~IStreamNameLookup() = default;
    // Returns the lookup's number, for cancel.
    virtual std::uint64_t startLookup(const std::string& url, const std::string& userAgent, DoneCallback done) = 0;
    // The lookup ends without calling its done; an unknown or finished number is ignored.
    virtual void cancel(std::uint64_t lookup) = 0;
};
