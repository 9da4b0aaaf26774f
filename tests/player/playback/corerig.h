#pragma once
#include "player/playback/playercore.h"
#include "tests/support/calllog.h"
#include "tests/support/fakehttprequests.h"
#include "tests/support/fakenoticedisplay.h"
#include "tests/support/fakenowplayinglistener.h"
#include "tests/support/fakeplaybackengine.h"
#include "tests/support/fakeremotebox.h"
#include "tests/support/fakestatusdisplay.h"
#include "tests/support/faketimer.h"
#include "tests/support/fakevideopanel.h"
#include "tests/support/fakeclock.h"

#include <memory>
#include <set>
#include <string>

// The core wired to fakes, with one listener and the engines that are "installed".
struct TCoreRig {
    struct TEngines {
        bool mpv = true;
        bool gstreamer = true;
        // The remote player is there, installed or not.
        bool mpris = true;
    };

    explicit TCoreRig(TEngines engines) : TCoreRig(engines.mpv, engines.gstreamer, engines.mpris) {}
    TCoreRig() : TCoreRig(true, true, true) {}

    TCoreRig(bool withmpv, bool withgstreamer, bool withmpris)
        : mpv("mpv", log), gstreamer("gstreamer", log), mpris(log), status(log), notices(log), panel(log), http(log),
          downloads(http, status)
    {
        http.unlisted = {true, "[playlist]\nFile1=http://first.example/stream.mp3\nTitle1=x\n", {}};
        mpris.isInstalled = withmpris;
        core = std::make_unique<PlayerCore>(ports(), engines(withmpv, withgstreamer, true), table, list);
        core->addListener(listener);
        core->detectRemotePlayer();
    }

    PlayerCorePorts ports() { return {notices, box, panel, watime, downloads, retrytimer, clock}; }
    // The fakes as the core takes them, each one only when it is there.
    EngineSet engines(bool withmpv, bool withgstreamer, bool withmpris)
    {
        EngineSet set;
        if (withmpv)
            set.emplace("mpv", &mpv);
        if (withgstreamer)
            set.emplace("gstreamer", &gstreamer);
        if (withmpris)
            set.emplace("mpris", &mpris);
        return set;
    }

    // Appends a radio station and refreshes the list; returns its index.
    int addStation(const std::string& name, const std::string& url, bool mp3Pro = false, bool tv = false)
    {
        StationRecord& station = table.append();
        station.name.setText(name);
        station.streamUrl.setText(url);
        station.setMp3Pro(mp3Pro);
        station.setTv(tv);
        list.fillList(table, filters);
        return table.count();
    }

    // The log from the given entry on, for checks of what one command did.
    TLog since(std::size_t start) const { return TLog(log.begin() + static_cast<std::ptrdiff_t>(start), log.end()); }

    TLog log;
    FakeEngine mpv;
    FakeEngine gstreamer;
    FakeRemotePlayer mpris;
    TFakeStatusDisplay status;
    TFakeNoticeDisplay notices;
    TFakeRemoteBox box;
    TFakeVideoPanel panel;
    TFakeTimer watime;
    TFakeDelayTimer retrytimer;
    TFakeClock clock;
    // Answers what is not listed with a playlist of one stream.
    FakeHttpRequests http;
    HttpDownloads downloads;
    StationTable table;
    StationList list;
    ListFilters filters;
    TFakeNowPlayingListener listener;
    std::unique_ptr<PlayerCore> core;
};

// The engines' stop and quit calls: a play command may stop an engine more than once on its way,
// so tests look at which engines were stopped, not how often or in which order.
inline bool isstopcall(const std::string& entry)
{
    return entry.ends_with(".stop") || entry.ends_with(".quit");
}

inline std::set<std::string> stopsof(const TLog& log)
{
    std::set<std::string> stops;
    for (const std::string& entry : log)
        if (isstopcall(entry))
            stops.insert(entry);
    return stops;
}

// The log less the engines' stop and quit calls.
inline TLog withoutstops(const TLog& log)
{
    TLog rest;
    for (const std::string& entry : log)
        if (!isstopcall(entry))
            rest.push_back(entry);
    return rest;
}
