#pragma once
#include "player/directory/directoryports.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Finding the directory's servers: every address of the DNS name, each reverse-resolved to its
// host name, shuffled (the directory asks clients to spread their load). Servers with a name are
// offered first as https; an address without a name only as http after them.
class DirectoryServers {
public:
    using Shuffle = std::function<void(std::vector<std::string>&)>;
    // shuffle puts the servers in a random order; tests give a fixed one.
    DirectoryServers(IDnsResolver& resolver, Shuffle shuffle);
    ~DirectoryServers();
    DirectoryServers(const DirectoryServers&) = delete;
    DirectoryServers& operator=(const DirectoryServers&) = delete;

    // The base addresses ("https://de1.api.radio-browser.info"), empty when none was found.
    void discover(std::function<void(std::vector<std::string>)> done);

    // A random order from the system's random source.
    static void randomOrder(std::vector<std::string>& servers);

private:
    struct TDiscovery;
    void named(const std::shared_ptr<TDiscovery>& discovery, std::size_t index, std::string name);

    IDnsResolver& m_resolver;
    Shuffle m_shuffle;
    // Answers that arrive after this object is gone are dropped.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
