#pragma once
#include "player/playback/playercore.h"
#include "tests/support/calllog.h"
#include "tests/support/fakehttpclient.h"
#include "tests/support/fakemediaengine.h"
#include "tests/support/fakenoticedisplay.h"
#include "tests/support/fakenowplayinglistener.h"
#include "tests/support/fakerealengine.h"
#include "tests/support/fakeremotebox.h"
#include "tests/support/fakeremoteplayer.h"
#include "tests/support/fakestatusdisplay.h"
#include "tests/support/faketimer.h"
#include "tests/support/fakevideopanel.h"

#include <memory>
#include <set>
#include <string>

// The core wired to fakes, with one listener and the engines that are "installed".
struct TCoreRig {
    struct TEngines {
        bool media = true;
        bool real = true;
        bool remote = true;
    };

    explicit TCoreRig(TEngines engines) : TCoreRig(engines.media, engines.real, engines.remote) {}
    TCoreRig() : TCoreRig(true, true, true) {}

    TCoreRig(bool withmedia, bool withreal, bool withremote)
        : media(log), real(log), remote(log), status(log), notices(log), panel(log), http(log), downloads(http, status)
    {
        remote.isinstalled = withremote;
        core = std::make_unique<TPlayerCore>(TPlayerCorePorts{withmedia ? &media : nullptr, withreal ? &real : nullptr,
                                                              remote, notices, box, panel, watime, downloads},
                                             table, list);
        core->addlistener(listener);
        core->detectwinamp();
    }

    // Appends a radio station and refreshes the list; returns its index.
    int addstation(const std::string& name, const std::string& url, bool mp3pro = false, bool tv = false)
    {
        TStationRec& station = table.append();
        station.name.settext(name);
        station.streamurl.settext(url);
        station.setmp3pro(mp3pro);
        station.settv(tv);
        list.filllist(table, filters);
        return table.count();
    }

    // The log from the given entry on, for checks of what one command did.
    TLog since(std::size_t start) const { return TLog(log.begin() + static_cast<std::ptrdiff_t>(start), log.end()); }

    TLog log;
    TFakeMedia media;
    TFakeReal real;
    TFakeRemote remote;
    TFakeStatusDisplay status;
    TFakeNoticeDisplay notices;
    TFakeRemoteBox box;
    TFakeVideoPanel panel;
    TFakeTimer watime;
    TFakeHttp http;
    THttpDownloads downloads;
    TStationTable table;
    TStationList list;
    TListFilters filters;
    TFakeNowPlayingListener listener;
    std::unique_ptr<TPlayerCore> core;
};

// The engines' stop and close calls: a play command may stop an engine more than once on its way,
// so tests look at which engines were stopped, not how often or in which order.
inline bool isstopcall(const std::string& entry)
{
    return entry.ends_with(".stop") || entry.ends_with(".close");
}

inline std::set<std::string> stopsof(const TLog& log)
{
    std::set<std::string> stops;
    for (const std::string& entry : log)
        if (isstopcall(entry))
            stops.insert(entry);
    return stops;
}

// The log less the engines' stop and close calls.
inline TLog withoutstops(const TLog& log)
{
    TLog rest;
    for (const std::string& entry : log)
        if (!isstopcall(entry))
            rest.push_back(entry);
    return rest;
}
