#include "player/playback/playbackcontroller.h"

#include "common/text.h"
#include "player/playback/addresstests.h"
#include "player/playback/playbacktexts.h"
#include "player/playback/plsplaylist.h"
#include "player/playback/remotetime.h"

namespace {
// The first play of a run lifts a quiet embedded engine to this volume (of 100).
constexpr int enginevolumefloor = 95;
// The remote player never starts quieter than this (of 255).
constexpr int remotevolumefloor = 242;
// Ticks without a remote player that the time display tolerates.
constexpr int remotemissingticks = 3;
// Each embedded engine gets this long to settle after its stop at shut-down.
constexpr int engineclosedelay = 5;
}

TPlaybackController::TPlaybackController(TPlaybackPorts ports, const TStationTable& table, const TStationList& list)
    : Fmedia(ports.media), Freal(ports.real), Fremote(&ports.remote), Fview(ports.view), Fwatime(ports.watime),
      Fdownloads(ports.downloads), Ftable(table), Flist(list)
{
    listentoengines();
}

void TPlaybackController::listentoengines()
{
    if (Fmedia)
        Fmedia->onbuffering = [this](bool start) { mpBuffering(start); };
    if (Freal)
        Freal->onbuffering = [this](int percent) { raBuffering(percent); };
}

void TPlaybackController::awaitengines()
{
    Fawaiting = true;
    // No remote player is known to run until its engine is in.
    Fview.setcontrolboxvisible(false);
}

void TPlaybackController::enginesarrived(IMediaEngine* media, IRealEngine* real, IRemotePlayer& remote)
{
    if (Fshutdown || !Fawaiting)
        return;
    Fremote->onfirstanswers = nullptr;
    Fmedia = media;
    Freal = real;
    Fremote = &remote;
    listentoengines();
    Fawaiting = false;
}

bool TPlaybackController::waitforengines(std::function<void()> request)
{
    if (!Fawaiting)
        return false;
    Fwaiting = std::move(request);
    if (onwaiting)
        onwaiting();
    return true;
}

void TPlaybackController::playwaiting()
{
    std::function<void()> request = std::move(Fwaiting);
    Fwaiting = nullptr;
    if (request && !Fshutdown && !Fawaiting)
        request();
}

TPlaybackController::~TPlaybackController()
{
    Fremote->onfirstanswers = nullptr;
    if (Fshutdown)
        return;
    if (Fmedia)
        Fmedia->onbuffering = nullptr;
    if (Freal)
        Freal->onbuffering = nullptr;
}

void TPlaybackController::detectwinamp()
{
    Fwainstalled = Fremote->installed();
    enablewacontrols(false);
    Fview.setwatimelabel({});
}

void TPlaybackController::startengines(TNoticeSettings& notices)
{
    if (!Fmedia)
        myshowmessage(std::string(mprequiredtext), notices);
    if (Freal)
        Freal->setvisible(false);
    else
        myshowmessage(std::string(rarequiredtext), notices);
    if (Fmedia)
        Fmedia->setvisible(true);
    else if (Freal)
        Freal->setvisible(true);
    if (Fremote->running()) {
        showrunningremote();
    } else {
        Fview.setcontrolboxvisible(false);
        Fremote->onfirstanswers = [this] { remotefirstanswers(); };
    }
}

void TPlaybackController::showrunningremote()
{
    raiseremotevolume();
    if (Fmedia)
        Fmedia->setvisible(false);
    Fview.setcontrolboxvisible(true);
}

void TPlaybackController::remotefirstanswers()
{
    Fremote->onfirstanswers = nullptr;
    if (!Fshutdown && !Fenginechosen && Fremote->running())
        showrunningremote();
}

void TPlaybackController::shutdown()
{
    if (Fshutdown)
        return;
    Fshutdown = true;
    if (Fmedia) {
        Fmedia->onbuffering = nullptr;
        Fmedia->close();
        Fview.delay(engineclosedelay);
    }
    if (Freal) {
        Freal->onbuffering = nullptr;
        Freal->dostop();
        Fview.delay(engineclosedelay);
    }
    if (Fview.controlboxvisible() && Fremote->running()) {
        Fremote->stop();
        Fremote->close();
    }
    Fwatime.stop();
    Fwaiting = nullptr;
    // A download still waiting must not play anything once the engines are gone.
    Fdownloads.cancel();
    Fmedia = nullptr;
    Freal = nullptr;
}

void TPlaybackController::myshowmessage(const std::string& msg, TNoticeSettings& notices)
{
    const bool aboutreal = msg.find("Real") != std::string::npos;
    bool& silenced = aboutreal ? notices.noramsg : notices.nompmsg;
    if (silenced)
        return;
    const TNoticeAnswer answer = Fview.showcomponentnotice(msg, aboutreal);
    if (answer.ok && answer.nomore)
        silenced = true;
}

bool TPlaybackController::playablestation(int index) const
{
    return !Ftable.empty() && Flist.rowcount() > 0 && index >= 1 && index <= Ftable.count();
}

const TStationRec* TPlaybackController::beginstation(int index)
{
    if (!playablestation(index))
        return nullptr;
    const TStationRec& station = Ftable.station(index);
    if (trimmed(station.streamurl.text()).empty()) {
        Fview.showmessage(std::string(nostreamurltext));
        return nullptr;
    }
    stopClick();
    Fview.setstatusline(std::string(connectingtext));
    Fplayingname = station.name.text();
    return &station;
}

void TPlaybackController::playfile(int index)
{
    if (waitforengines([this, index] { playfile(index); }))
        return;
    const TStationRec* chosen = beginstation(index);
    if (!chosen)
        return;
    const TStationRec& station = *chosen;
    const std::string address = station.streamurl.text();
    if (isplaylisturl(address) && (station.ismp3pro() || !rapresent()) && Fwainstalled) {
        playwinamp(address);
        return;
    }
    Fview.setpanelvisible(true);
    if (isrealurl(address))
        playRealAudio(address, station.istv());
    else
        playMediaPlayer(address);
}

void TPlaybackController::stopClick()
{
    // The stop step also drops a station still waiting for the engines.
    Fwaiting = nullptr;
    if (Fmedia)
        Fmedia->close();
    if (Freal)
        Freal->dostop();
    if (Fview.controlboxvisible() && Fremote->playing())
        Fremote->stop();
}

void TPlaybackController::playaddress(const std::string& address)
{
    if (waitforengines([this, address] { playaddress(address); }))
        return;
    Fview.setstatusline(std::string(connectingtext));
    Fplayingname.clear();
    if (isplaylisturl(address) && Fwainstalled)
        playwinamp(address);
    else if (isrealurl(address))
        playRealAudio(address, false);
    else
        playMediaPlayer(address);
}

void TPlaybackController::PlayinWindowsMediaPlayer1Click(int index)
{
    if (waitforengines([this, index] { PlayinWindowsMediaPlayer1Click(index); }))
        return;
    const TStationRec* station = beginstation(index);
    if (!station)
        return;
    const std::string address = station->streamurl.text();
    // The first engine shows in the video panel, which the remote player may have hidden.
    Fview.setpanelvisible(true);
    trytoplayplsinwm(address);
}

void TPlaybackController::leavewinamp()
{
    if (!Fview.controlboxvisible())
        return;
    if (Fremote->running()) {
        Fremote->stop();
        Fremote->close();
    }
    Fview.setcontrolboxvisible(false);
    Fwatime.stop();
}

void TPlaybackController::playMediaPlayer(const std::string& source)
{
    Fenginechosen = true;
    if (!Fmedia) {
        Fview.showmessage(std::string(mpnotpresenttext));
        return;
    }
    if (Freal) {
        Freal->dostop();
        Freal->setvisible(false);
    }
    leavewinamp();
    Fmedia->setvisible(true);
    if (Fmpfirstplay) {
        if (Fmedia->volume() < enginevolumefloor)
            Fmedia->setvolume(enginevolumefloor);
        Fmpfirstplay = false;
    }
    Fmedia->play(source);
}

void TPlaybackController::playRealAudio(const std::string& source,
                                        bool /*video: the engine fills the panel either way*/)
{
    Fenginechosen = true;
    if (!Freal) {
        if (isplsurl(source))
            trytoplayplsinwm(source);
        else
            Fview.showmessage(std::string(ranotpresenttext));
        return;
    }
    if (Fmedia) {
        Fmedia->close();
        Fmedia->setvisible(false);
    }
    leavewinamp();
    Freal->setvisible(true);
    Freal->setsource(source);
    if (Frafirstplay) {
        if (Freal->volume() < enginevolumefloor)
            Freal->setvolume(enginevolumefloor);
        Frafirstplay = false;
    }
    Freal->doplay();
}

void TPlaybackController::raiseremotevolume()
{
    int volume = Fremote->volume();
    if (volume < remotevolumefloor) {
        Fremote->setvolume(remotevolumefloor);
        volume = remotevolumefloor;
    }
    Fview.setvolumeslider(volume);
}

void TPlaybackController::playwinamp(const std::string& address)
{
    Fenginechosen = true;
    if (!Fwainstalled)
        return;
    if (Fmedia) {
        Fmedia->close();
        Fview.setpanelvisible(false);
    }
    if (Freal) {
        Freal->dostop();
        Fview.setpanelvisible(false);
    }
    Fview.setcontrolboxvisible(true);
    enablewacontrols(false);
    if (Fremote->running())
        raiseremotevolume();
    Fview.setstatusline({});
    Fwatime.start();
    Fwamissing = 0;
    Fremote->start(address);
}

void TPlaybackController::trytoplayplsinwm(const std::string& source)
{
    Fview.setstatusline(std::string(loadingplstext));
    const THttpResult result = Fdownloads.download(source);
    if (Fshutdown)
        return;
    Fview.setstatusline({});
    if (!result.ok) {
        Fview.showerror(result.error);
        return;
    }
    if (const auto entry = plsfirstentry(result.body))
        playMediaPlayer(*entry);
}

void TPlaybackController::mpBuffering(bool start)
{
    Fview.setstatusline(start ? std::string(bufferingtext) : std::string(playingprefix) + Fplayingname);
}

void TPlaybackController::raBuffering(int percent)
{
    if (percent == 100)
        Fview.setstatusline(std::string(playingprefix) + Fplayingname);
    else
        Fview.setstatusline(std::string(bufferingprefix) + std::to_string(percent) + "%");
}

void TPlaybackController::enablewacontrols(bool enabled)
{
    Fview.setwacontrolsenabled(enabled);
    Fview.setwatimelabel({});
}

void TPlaybackController::winampplay()
{
    if (Fremote->listlength() <= 0)
        return;
    switch (Fremote->status()) {
    case TRemoteStatus::stopped: Fremote->play(); break;
    case TRemoteStatus::paused: Fremote->pause(); break;
    case TRemoteStatus::playing: break;
    }
}

void TPlaybackController::wastopbuttonClick()
{
    Fremote->stop();
}

void TPlaybackController::volChange(int position)
{
    if (Fview.mainwindowvisible() && Fview.controlboxvisible())
        Fremote->setvolume(position);
}

void TPlaybackController::watimeTimer()
{
    if (Fview.controlboxvisible() && Fremote->running()) {
        Fwamissing = 0;
        const long long position = Fremote->time();
        if (position == -1) {
            Fview.setwatimelabel(std::string(notplayingtext));
            return;
        }
        if (!Fview.wacontrolsenabled() && Fremote->running())
            enablewacontrols(true);
        if (Fremote->playing())
            Fview.setstatusline(std::string(playingprefix) + Fplayingname);
        Fview.setwatimelabel(formatremotetime(position));
        return;
    }
    if (Fremote->running())
        return;
    if (Fwamissing >= remotemissingticks) {
        enablewacontrols(false);
        Fwatime.stop();
        Fview.setstatusline({});
    } else {
        ++Fwamissing;
    }
}

void TPlaybackController::canceldownload()
{
    Fdownloads.cancel();
}
