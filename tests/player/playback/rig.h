/*
 * Wires one controller to fakes that share a single log, so a test can issue a command and read
 * back the calls it caused in order. The media and real engines are passed as pointers, null when
 * not installed, while the remote one is always passed and carries a flag instead. That flag is
 * set before detectwinamp() runs, which ends construction. Stations go into the table and then
 * into the list through addstation().
 */
#pragma once
#include "player/playback/playbackcontroller.h"
#include "tests/player/playback/fakes.h"

#include <memory>
#include <string>

// The controller wired to fakes, with the engines that are "installed".
struct TPlaybackRig {
    struct TEngines {
        bool media = true;
        bool real = true;
        bool remote = true;
    };

    explicit TPlaybackRig(TEngines engines) : TPlaybackRig(engines.media, engines.real, engines.remote) {}
    TPlaybackRig() : TPlaybackRig(true, true, true) {}

    TPlaybackRig(bool withmedia, bool withreal, bool withremote)
        : media(log), real(log), remote(log), view(log), http(log), downloads(http, view)
    {
        remote.isinstalled = withremote;
        controller = std::make_unique<TPlaybackController>(TPlaybackPorts{withmedia ? &media : nullptr,
                                                                          withreal ? &real : nullptr, remote, view,
                                                                          watime, downloads},
                                                           table, list);
        controller->detectwinamp();
    }

    // Appends a radio station and refreshes the list; returns its index.
    int addstation(const std::string& name, const std::string& url, bool mp3pro = false, bool tv = false)
    {
        TStationRec& station = table.append();
        station.name.settext(name);
        station.streamurl.settext(url);
        station.setmp3pro(mp3pro);
        station.settv(tv);
        // The list is refilled after the append so that it includes the new station; the returned
        // count is that station's index, 1 for the first.
        list.filllist(table, filters);
        return table.count();
    }

    // The log from the given entry on, for checks of what one command did.
    TLog since(std::size_t start) const { return TLog(log.begin() + static_cast<std::ptrdiff_t>(start), log.end()); }

    // Declared before the fakes because their constructors receive it, and members are built in
    // declaration order.
    TLog log;
    TFakeMedia media;
    TFakeReal real;
    TFakeRemote remote;
    TFakeView view;
    TFakeTimer watime;
    TFakeHttp http;
    THttpDownloads downloads;
    TStationTable table;
    TStationList list;
    TListFilters filters;
    std::unique_ptr<TPlaybackController> controller;
};
