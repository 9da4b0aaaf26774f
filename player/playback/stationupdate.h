#pragma once
#include "player/catalogue/stationtable.h"
#include "player/catalogue/update.h"
#include "player/playback/httpdownload.h"
#include "player/playback/noticedisplay.h"
#include "player/playback/statusdisplay.h"

#include <cstdint>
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
    using FinishedCallback = std::function<void(UpdateCounts)>;

    // filllist redraws the station list after a merge that changed something.
    TStationUpdate(HttpDownloads& downloads, IStatusDisplay& status, INoticeDisplay& notices, StationTable& table,
                   std::function<void()> filllist);
    ~TStationUpdate();
    TStationUpdate(const TStationUpdate&) = delete;
    TStationUpdate& operator=(const TStationUpdate&) = delete;

    // Starts the download (an update still running is cancelled first) and
    // returns; finished is told what the merge changed (nothing after a failure). Every ending
    // empties the status line and shows a report or an error, except Escape's, which ends the
    // update quietly without finished. An empty body and one that does not start like a catalogue
    // (":" after the header's length byte) are refused with a message instead of being merged.
    void update(const std::string& url, FinishedCallback finished = {});
    bool running() const { return Fdownload != 0; }

    const std::string& updatebuffer() const { return Fupdatebuffer; }

private:
    UpdateCounts merge(HttpResult result);

    HttpDownloads& Fdownloads;
    IStatusDisplay& Fstatus;
    INoticeDisplay& Fnotices;
    StationTable& Ftable;
    std::function<void()> Ffilllist;
    std::string Fupdatebuffer;
    // The download in progress, 0 when none.
    std::uint64_t Fdownload = 0;
};
