#pragma once
#include "player/directory/directoryclient.h"
#include "player/directory/directoryports.h"
#include "player/directory/directoryservers.h"

#include <memory>
#include <string>

// What the station directory is searched with: the client over its two ports, which it owns. The
// player makes one when "Find Stations…" is first used, so that it asks nothing of the network at
// start-up. Each part refers to those before it.
struct DirectorySearch {
    DirectorySearch(std::unique_ptr<IHttpRequests> httpPort, std::unique_ptr<IDnsResolver> resolverPort,
                    const std::string& fixedServer)
        : http(std::move(httpPort)), resolver(std::move(resolverPort)), client(*http, servers, fixedServer)
    {}

    std::unique_ptr<IHttpRequests> http;
    std::unique_ptr<IDnsResolver> resolver;
    DirectoryServers servers{*resolver, DirectoryServers::randomOrder};
    DirectoryClient client;
};
