#pragma once
#include "player/catalogue/stationtable.h"
#include "player/catalogue/update.h"
#include "player/playback/httpdownload.h"
#include "player/playback/noticedisplay.h"
#include "player/playback/statusdisplay.h"

#include <functional>
#include <string>
#include <string_view>

// The fixed path of the publisher's catalogue on its server.
inline constexpr std::string_view updatepath = "/sware/files/stations.dat";
// The publisher's server when the settings name none.
inline constexpr std::string_view defaultupdateserver = "www.tarnbysoftware.com";

// The catalogue's address on a server given as host[:port], or as a base address that already
// names its scheme (http:// or https://).
std::string updateurl(std::string_view server);

// "Stations" > "Update Stations": downloads the publisher's catalogue into the update buffer and
// merges it into the station table.
class TStationUpdate {
public:
    // filllist redraws the station list after a merge that changed something.
    TStationUpdate(THttpDownloads& downloads, IStatusDisplay& status, INoticeDisplay& notices, StationTable& table,
                   std::function<void()> filllist);

    // UpdateStations1Click; the result is what the merge changed (nothing after a failure).
    // Every ending empties the status line and shows a report or an error; an empty body and one
    // that does not start like a catalogue (":" after the header's length byte) are refused with
    // a message instead of being merged.
    UpdateCounts update(const std::string& url);

    const std::string& updatebuffer() const { return Fupdatebuffer; }

private:
    THttpDownloads& Fdownloads;
    IStatusDisplay& Fstatus;
    INoticeDisplay& Fnotices;
    StationTable& Ftable;
    std::function<void()> Ffilllist;
    std::string Fupdatebuffer;
};
