#pragma once
#include "platform/dns/qtdnsresolver.h"
#include "platform/http/qtdirectoryhttp.h"
#include "player/directory/directoryclient.h"
#include "player/shell/playbacksettings.h"

// What the station directory is searched with, made when "Find Stations…" is first used (so the
// player asks nothing of the network at start-up). Each part refers to those before it.
struct TFormDirectory {
    explicit TFormDirectory(const TPlaybackSettings& settings) : client(http, servers, settings.directoryserver) {}

    TQtDirectoryHttp http;
    QtDnsResolver resolver;
    DirectoryServers servers{resolver, DirectoryServers::randomOrder};
    DirectoryClient client;
};
