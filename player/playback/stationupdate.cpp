#include "player/playback/stationupdate.h"

#include "player/playback/playbacktexts.h"

std::string updateurl(std::string_view server)
{
    std::string base(server);
    if (base.rfind("http://", 0) != 0 && base.rfind("https://", 0) != 0)
        base = "http://" + base;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + std::string(updatepath);
}

TStationUpdate::TStationUpdate(THttpDownloads& downloads, IStatusDisplay& status, INoticeDisplay& notices,
                               StationTable& table, std::function<void()> filllist)
    : Fdownloads(downloads), Fstatus(status), Fnotices(notices), Ftable(table), Ffilllist(std::move(filllist))
{}

UpdateCounts TStationUpdate::update(const std::string& url)
{
    Fstatus.setstatusline(std::string(updatecheckingtext));
    THttpResult result = Fdownloads.download(url);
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
