#pragma once
#include "player/playback/httpport.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The directory's own view of HTTP: asynchronous, so a search never holds up the window. done is
// called once, later, on the main thread (never inside startGet), unless the request was
// cancelled first. Redirects are followed; oversized, stalled and endless answers end as failures.
class IDirectoryHttp {
public:
    using DoneCallback = std::function<void(THttpResult)>;
    virtual ~IDirectoryHttp() = default;
    // Returns the request's number, for cancel.
    virtual std::uint64_t startGet(const std::string& url, const std::string& userAgent, DoneCallback done) = 0;
    // The request ends without calling its done; an unknown or finished number is ignored.
    virtual void cancel(std::uint64_t request) = 0;
};

// Name lookups, with the same contract: each done once, later, on the main thread. A failed
// lookup gives an empty answer.
class IDnsResolver {
public:
    virtual ~IDnsResolver() = default;
    // Every address (IPv4 and IPv6, as text) of a host name.
    virtual void lookupAddresses(const std::string& hostname, std::function<void(std::vector<std::string>)> done) = 0;
    // The host name of an address (reverse lookup), as the DNS gives it.
    virtual void lookupName(const std::string& address, std::function<void(std::string)> done) = 0;
};
