#include "player/playback/stationupdate.h"

#include "player/playback/playbacktexts.h"

#include <utility>

std::string updateurl(std::string_view server)
{
    std::string base(server);
    if (base.rfind("http://", 0) != 0 && base.rfind("https://", 0) != 0)
        base = "http://" + base;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + std::string(updatepath);
}

TStationUpdate::TStationUpdate(HttpDownloads& downloads, IStatusDisplay& status, INoticeDisplay& notices,
                               StationTable& table, std::function<void()> filllist)
    : Fdownloads(downloads), Fstatus(status), Fnotices(notices), Ftable(table), Ffilllist(std::move(filllist))
{}

TStationUpdate::~TStationUpdate()
{
    if (Fdownload != 0)
        Fdownloads.cancel(Fdownload);
}

void TStationUpdate::update(const std::string& url, FinishedCallback finished)
{
    if (Fdownload != 0)
        Fdownloads.cancel(std::exchange(Fdownload, 0));
    Fstatus.setstatusline(std::string(updatecheckingtext));
    Fdownload = Fdownloads.start(
        url,
        [this, finished = std::move(finished)](HttpResult result) {
            Fdownload = 0;
            const UpdateCounts counts = merge(std::move(result));
            if (finished)
                finished(counts);
        },
        0,
        [this] {
            // Escape: the check is over, and the user knows why.
            Fdownload = 0;
            Fstatus.setstatusline({});
        });
}

UpdateCounts TStationUpdate::merge(HttpResult result)
{
    // Whatever the download came to, the check is over: the status line says so before any box.
    Fstatus.setstatusline({});
    if (!result.ok) {
        Fnotices.showerror(result.error);
        return {};
    }
    Fupdatebuffer = std::move(result.body);
    if (Fupdatebuffer.empty()) {
        Fnotices.showmessage(std::string(emptyupdatetext));
        return {};
    }
    // An error page that came back as a success would otherwise be merged as stations.
    if (Fupdatebuffer.size() < 2 || Fupdatebuffer[1] != ':') {
        Fnotices.showmessage(std::string(notacataloguetext));
        return {};
    }
    const UpdateCounts counts = updateStations(Fupdatebuffer, Ftable);
    if (counts.added > 0 || counts.updated > 0)
        Ffilllist();
    Fnotices.showmessage(updateReport(counts));
    return counts;
}
