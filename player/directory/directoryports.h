#pragma once
#include "player/playback/httpport.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Name lookups, with the contract of the HTTP port: each done once, later, on the main thread. A failed
// lookup gives an empty answer.
class IDnsResolver {
public:
    virtual ~IDnsResolver() = default;
    // Every address (IPv4 and IPv6, as text) of a host name.
    virtual void lookupAddresses(const std::string& hostname, std::function<void(std::vector<std::string>)> done) = 0;
    // The host name of an address (reverse lookup), as the DNS gives it.
    virtual void lookupName(const std::string& address, std::function<void(std::string)> done) = 0;
};
