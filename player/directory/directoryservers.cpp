/*
 * Looks up the directory's DNS name, resolves each distinct address back to a host name, and hands
 * the caller one list of base addresses. A TDiscovery holds the state of one search, shared by its
 * callbacks, with names[i] belonging to addresses[i]. The answers count pending down, and the last
 * one builds the list and calls done.
 */
#include "player/directory/directoryservers.h"

#include "common/text.h"
#include "player/directory/directoryrequests.h"

#include <algorithm>
#include <random>

struct DirectoryServers::TDiscovery {
    std::vector<std::string> addresses;
    std::vector<std::string> names;
    std::size_t pending = 0;
    std::function<void(std::vector<std::string>)> done;
};

DirectoryServers::DirectoryServers(IDnsResolver& resolver, Shuffle shuffle)
    : m_resolver(resolver), m_shuffle(std::move(shuffle))
{}

DirectoryServers::~DirectoryServers() = default;

void DirectoryServers::randomOrder(std::vector<std::string>& servers)
{
    std::random_device source;
    std::mt19937 generator(source());
    std::ranges::shuffle(servers, generator);
}

void DirectoryServers::discover(std::function<void(std::vector<std::string>)> done)
{
    auto discovery = std::make_shared<TDiscovery>();
    discovery->done = std::move(done);
    // The callbacks hold m_alive only weakly, so it expires with this object; a later answer then
    // touches no member and done is not called.
    std::weak_ptr<int> alive = m_alive;
    m_resolver.lookupAddresses(std::string(directoryDnsName), [this, alive, discovery](std::vector<std::string> found) {
        if (alive.expired())
            return;
        std::ranges::sort(found);
        found.erase(std::unique(found.begin(), found.end()), found.end());
        std::erase_if(found, [](const std::string& address) { return trimmed(address).empty(); });
        discovery->addresses = std::move(found);
        discovery->names.assign(discovery->addresses.size(), {});
        // The full count stands before the first lookup, so a resolver that answers inside
        // lookupName cannot complete the list early.
        discovery->pending = discovery->addresses.size();
        if (discovery->pending == 0) {
            discovery->done({});
            return;
        }
        for (std::size_t i = 0; i < discovery->addresses.size(); ++i)
            m_resolver.lookupName(discovery->addresses[i], [this, alive, discovery, i](std::string name) {
                if (!alive.expired())
                    named(discovery, i, std::move(name));
            });
    });
}

void DirectoryServers::named(const std::shared_ptr<TDiscovery>& discovery, std::size_t index, std::string name)
{
    name = trimmed(name);
    if (!name.empty() && name.back() == '.')
        name.pop_back();
    discovery->names[index] = std::move(name);
    // Each lookup must answer exactly once, with an empty name when there is none: of three
    // addresses, the first two answers return here and the third builds the list.
    if (--discovery->pending > 0)
        return;

    std::vector<std::string> secure;
    std::vector<std::string> plain;
    for (std::size_t i = 0; i < discovery->addresses.size(); ++i) {
        const std::string& serverName = discovery->names[i];
        if (!serverName.empty() && directoryBase(serverName)) {
            secure.push_back("https://" + serverName);
        } else {
            const std::string& address = discovery->addresses[i];
            plain.push_back("http://" + (address.find(':') != std::string::npos ? "[" + address + "]" : address));
        }
    }
    // Two addresses (IPv4 and IPv6) of one server are one server.
    std::ranges::sort(secure);
    secure.erase(std::unique(secure.begin(), secure.end()), secure.end());
    // Shuffling comes after the sort, which would undo it, and each group by itself, so https
    // servers stay ahead of plain addresses.
    m_shuffle(secure);
    m_shuffle(plain);
    secure.insert(secure.end(), plain.begin(), plain.end());
    discovery->done(std::move(secure));
}
