#include "player/playback/playercore.h"

#include "common/text.h"
#include "player/playback/addresstests.h"
#include "player/playback/playbacktexts.h"
#include "player/playback/plsplaylist.h"
#include "player/playback/remotetime.h"
#include "player/playback/streamresolution.h"
#include "player/playback/streamtitle.h"

#include <algorithm>

namespace {
// The first play of a run lifts a quiet embedded engine to this volume (of 100).
constexpr int enginevolumefloor = 95;
// The remote player never starts quieter than this (of 255).
constexpr int remotevolumefloor = 242;
// Ticks without a remote player that the time display tolerates.
constexpr int remotemissingticks = 3;
// Each embedded engine gets this long to settle after its stop at shut-down.
constexpr int engineclosedelay = 5;
// The remote player's volume scale.
constexpr int remotevolumemax = 255;

int remotepercent(int volume)
{
    return (volume * 100 + remotevolumemax / 2) / remotevolumemax;
}
}

TPlayerCore::TPlayerCore(TPlayerCorePorts ports, const TStationTable& table, const TStationList& list)
    : Fmedia(ports.media), Freal(ports.real), Fremote(&ports.remote), Fnotices(ports.notices),
      Fremotebox(ports.remotebox), Fpanel(ports.panel), Fwatime(ports.watime), Fdownloads(ports.downloads),
      Ftable(table), Flist(list), Freconnect(ports.clock), Fretrytimer(ports.retrytimer)
{
    listentoengines();
    Fretrytimer.ontimeout = [this] { retrytimeout(); };
}

void TPlayerCore::listentoengines()
{
    connectengines(true);
}

void TPlayerCore::connectengines(bool connect)
{
    if (Fmedia) {
        Fmedia->onbuffering = connect ? [this](bool start) { mpBuffering(start); } : std::function<void(bool)>();
        Fmedia->onended = connect ? [this](const TEngineEnd& end) { engineended(TPlaybackEngine::media, end); }
                                  : std::function<void(const TEngineEnd&)>();
        Fmedia->ontitle =
            connect ? [this](const std::string& title) { enginetitle(TPlaybackEngine::media, title); } : TTitleEvent();
        Fmedia->onstreamname = connect
            ? [this](const std::string& name) { enginestreamname(TPlaybackEngine::media, name); }
            : TTitleEvent();
    }
    if (Freal) {
        Freal->onbuffering = connect ? [this](int percent) { raBuffering(percent); } : std::function<void(int)>();
        Freal->onended = connect ? [this](const TEngineEnd& end) { engineended(TPlaybackEngine::real, end); }
                                 : std::function<void(const TEngineEnd&)>();
        Freal->ontitle =
            connect ? [this](const std::string& title) { enginetitle(TPlaybackEngine::real, title); } : TTitleEvent();
        Freal->onstreamname = connect
            ? [this](const std::string& name) { enginestreamname(TPlaybackEngine::real, name); }
            : TTitleEvent();
    }
    Fremote->ontitle =
        connect ? [this](const std::string& title) { enginetitle(TPlaybackEngine::remote, title); } : TTitleEvent();
}

void TPlayerCore::awaitengines()
{
    Fawaiting = true;
    // No remote player is known to run until its engine is in.
    Fremotebox.setboxvisible(false);
}

void TPlayerCore::enginesarrived(IMediaEngine* media, IRealEngine* real, IRemotePlayer& remote)
{
    if (Fshutdown || !Fawaiting)
        return;
    Fremote->onfirstanswers = nullptr;
    Fremote->ontitle = nullptr;
    Fmedia = media;
    Freal = real;
    Fremote = &remote;
    listentoengines();
    Fawaiting = false;
}

bool TPlayerCore::waitforengines(std::function<void()> request)
{
    if (!Fawaiting) {
        // Asked for with the engines in (while their notices are up): what still waits is older.
        Fwaiting = nullptr;
        return false;
    }
    Fwaiting = std::move(request);
    if (onwaiting)
        onwaiting();
    return true;
}

void TPlayerCore::playwaiting()
{
    std::function<void()> request = std::move(Fwaiting);
    Fwaiting = nullptr;
    if (request && !Fshutdown && !Fawaiting)
        request();
}

TPlayerCore::~TPlayerCore()
{
    Fremote->onfirstanswers = nullptr;
    Fremote->ontitle = nullptr;
    Fretrytimer.ontimeout = nullptr;
    Fretrytimer.stop();
    if (!Fshutdown)
        connectengines(false);
}

void TPlayerCore::detectwinamp()
{
    Fwainstalled = Fremote->installed();
    enablewacontrols(false);
    Fremotebox.settimelabel({});
}

void TPlayerCore::startengines(TNoticeSettings& notices)
{
    if (!Fmedia)
        myshowmessage(TMissingEngine::media, notices);
    if (Freal)
        Freal->setvisible(false);
    else
        myshowmessage(TMissingEngine::real, notices);
    if (Fmedia)
        Fmedia->setvisible(true);
    else if (Freal)
        Freal->setvisible(true);
    if (Fremote->running()) {
        showrunningremote();
    } else {
        Fremotebox.setboxvisible(false);
        Fremote->onfirstanswers = [this] { remotefirstanswers(); };
    }
}

void TPlayerCore::showrunningremote()
{
    raiseremotevolume();
    if (Fmedia)
        Fmedia->setvisible(false);
    Fremotebox.setboxvisible(true);
}

void TPlayerCore::remotefirstanswers()
{
    Fremote->onfirstanswers = nullptr;
    if (!Fshutdown && !Fenginechosen && Fremote->running())
        showrunningremote();
}

void TPlayerCore::shutdown()
{
    if (Fshutdown)
        return;
    Fshutdown = true;
    Freconnect.stopped();
    Fretrytimer.stop();
    connectengines(false);
    if (Fmedia) {
        Fmedia->close();
        Fpanel.settle(engineclosedelay);
    }
    if (Freal) {
        Freal->dostop();
        Fpanel.settle(engineclosedelay);
    }
    if (Fremotebox.boxvisible() && Fremote->running()) {
        Fremote->stop();
        Fremote->close();
    }
    Fwatime.stop();
    Fwaiting = nullptr;
    // A download still waiting must not play anything once the engines are gone.
    Fdownloads.cancel();
    Fmedia = nullptr;
    Freal = nullptr;
    setengine(TPlaybackEngine::none);
}

void TPlayerCore::myshowmessage(TMissingEngine engine, TNoticeSettings& notices)
{
    const bool aboutreal = engine == TMissingEngine::real;
    bool& silenced = aboutreal ? notices.noramsg : notices.nompmsg;
    if (silenced)
        return;
    const std::string text(aboutreal ? rarequiredtext : mprequiredtext);
    const TNoticeAnswer answer = Fnotices.showcomponentnotice(text, aboutreal);
    if (answer.ok && answer.nomore)
        silenced = true;
}

bool TPlayerCore::playablestation(int index) const
{
    return !Ftable.empty() && Flist.rowcount() > 0 && index >= 1 && index <= Ftable.count();
}

const TStationRec* TPlayerCore::beginstation(int index)
{
    if (!playablestation(index))
        return nullptr;
    const TStationRec& station = Ftable.station(index);
    if (trimmed(station.streamurl.text()).empty()) {
        Fnotices.showmessage(std::string(nostreamurltext));
        return nullptr;
    }
    stopClick();
    setstatus(std::string(connectingtext));
    setplayingstation(station.name.text(), index);
    return &station;
}

void TPlayerCore::playfile(int index)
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
    Fpanel.setpanelvisible(true);
    if (isrealurl(address))
        playRealAudio(address, station.istv());
    else
        playMediaPlayer(address);
}

void TPlayerCore::stopClick()
{
    // The stop step also drops a station still waiting for the engines.
    Fwaiting = nullptr;
    ++Fchoice;
    Freconnect.stopped();
    Fretrytimer.stop();
    Fretryengine = TPlaybackEngine::none;
    if (Fmedia)
        Fmedia->close();
    if (Freal)
        Freal->dostop();
    if (Fremotebox.boxvisible() && Fremote->playing())
        Fremote->stop();
    setengine(TPlaybackEngine::none);
    setstatus(std::string(stoppedtext));
}

void TPlayerCore::playaddress(const std::string& address)
{
    if (waitforengines([this, address] { playaddress(address); }))
        return;
    setstatus(std::string(connectingtext));
    setplayingstation({}, 0);
    if (isplaylisturl(address) && Fwainstalled)
        playwinamp(address);
    else if (isrealurl(address))
        playRealAudio(address, false);
    else
        playMediaPlayer(address);
}

void TPlayerCore::PlayinWindowsMediaPlayer1Click(int index)
{
    if (waitforengines([this, index] { PlayinWindowsMediaPlayer1Click(index); }))
        return;
    const TStationRec* station = beginstation(index);
    if (!station)
        return;
    const std::string address = station->streamurl.text();
    // The first engine shows in the video panel, which the remote player may have hidden.
    Fpanel.setpanelvisible(true);
    trytoplayplsinwm(address);
}

void TPlayerCore::leavewinamp()
{
    if (!Fremotebox.boxvisible())
        return;
    if (Fremote->running()) {
        Fremote->stop();
        Fremote->close();
    }
    Fremotebox.setboxvisible(false);
    Fwatime.stop();
}

void TPlayerCore::playMediaPlayer(const std::string& source)
{
    Fenginechosen = true;
    if (!Fmedia) {
        Fnotices.showmessage(std::string(mpnotpresenttext));
        return;
    }
    if (Freal) {
        Freal->dostop();
        Freal->setvisible(false);
    }
    leavewinamp();
    Fmedia->setvisible(true);
    const auto stream = streamfor(source, TPlaybackEngine::media);
    if (!stream)
        return;
    if (Fmpfirstplay) {
        if (Fmedia->volume() < enginevolumefloor)
            Fmedia->setvolume(enginevolumefloor);
        Fmpfirstplay = false;
    }
    Fmedia->play(*stream);
    startchoice(TPlaybackEngine::media, *stream);
    setengine(TPlaybackEngine::media);
    setvolume(Fmedia->volume());
}

void TPlayerCore::playRealAudio(const std::string& source, bool /*video: the engine fills the panel either way*/)
{
    Fenginechosen = true;
    if (!Freal) {
        if (isplsurl(source))
            trytoplayplsinwm(source);
        else
            Fnotices.showmessage(std::string(ranotpresenttext));
        return;
    }
    if (Fmedia) {
        Fmedia->close();
        Fmedia->setvisible(false);
    }
    leavewinamp();
    Freal->setvisible(true);
    const auto stream = streamfor(source, TPlaybackEngine::real);
    if (!stream)
        return;
    Freal->setsource(*stream);
    if (Frafirstplay) {
        if (Freal->volume() < enginevolumefloor)
            Freal->setvolume(enginevolumefloor);
        Frafirstplay = false;
    }
    Freal->doplay();
    startchoice(TPlaybackEngine::real, *stream);
    setengine(TPlaybackEngine::real);
    setvolume(Freal->volume());
}

void TPlayerCore::raiseremotevolume()
{
    int volume = Fremote->volume();
    if (volume < remotevolumefloor) {
        Fremote->setvolume(remotevolumefloor);
        volume = remotevolumefloor;
    }
    Fremotebox.setvolumeslider(volume);
    if (Fnow.engine == TPlaybackEngine::remote)
        setvolume(remotepercent(volume));
}

void TPlayerCore::playwinamp(const std::string& address)
{
    Fenginechosen = true;
    if (!Fwainstalled)
        return;
    // The remote player is never connected again by the player.
    Freconnect.stopped();
    Fretrytimer.stop();
    Fretryengine = TPlaybackEngine::none;
    setengine(TPlaybackEngine::remote);
    if (Fmedia) {
        Fmedia->close();
        Fpanel.setpanelvisible(false);
    }
    if (Freal) {
        Freal->dostop();
        Fpanel.setpanelvisible(false);
    }
    Fremotebox.setboxvisible(true);
    enablewacontrols(false);
    if (Fremote->running())
        raiseremotevolume();
    setstatus({});
    Fwatime.start();
    Fwamissing = 0;
    Fremote->start(address);
}

void TPlayerCore::trytoplayplsinwm(const std::string& source)
{
    setstatus(std::string(loadingplstext));
    const THttpResult result = Fdownloads.download(source);
    if (Fshutdown)
        return;
    setstatus({});
    if (!result.ok) {
        Fnotices.showerror(result.error);
        return;
    }
    if (const auto entry = plsfirstentry(result.body))
        playMediaPlayer(*entry);
}

void TPlayerCore::mpBuffering(bool start)
{
    if (!start)
        soundruns();
    else if (!Freconnect.reconnecting())  // the line says so until sound runs again
        setstatus(std::string(bufferingtext));
}

void TPlayerCore::raBuffering(int percent)
{
    if (percent == 100)
        soundruns();
    else if (!Freconnect.reconnecting())
        setstatus(std::string(bufferingprefix) + std::to_string(percent) + "%");
}

void TPlayerCore::soundruns()
{
    Freconnect.playing();
    setstatus(std::string(playingprefix) + Fnow.station);
}

std::optional<std::string> TPlayerCore::streamfor(const std::string& source, TPlaybackEngine engine)
{
    // Neither engine reads every kind of playlist, nor keeps to the player's limits: each is given
    // the stream the playlist names.
    const unsigned choice = Fchoice;
    const TStreamChoice stream =
        resolvestream(source, [this](const std::string& url) { return Fdownloads.download(url, maxplaylistdownload); });
    if (Fshutdown || choice != Fchoice)
        return std::nullopt;  // the user chose again while the playlist came
    if (!stream.error.empty()) {
        setengine(engine);
        setstatus(std::string(errorprefix) + stream.error);
        return std::nullopt;
    }
    return stream.address;
}

void TPlayerCore::startchoice(TPlaybackEngine engine, const std::string& address)
{
    Freconnect.started();
    Fretrytimer.stop();
    Fretryengine = engine;
    Fretryaddress = address;
}

void TPlayerCore::engineended(TPlaybackEngine engine, const TEngineEnd& end)
{
    // An engine that has been replaced says nothing about what plays now.
    if (Fshutdown || engine != Fretryengine)
        return;
    const TEndDecision decision = Freconnect.ended(end);
    switch (decision.action) {
    case TEndAction::ignore: break;
    case TEndAction::finished: setstatus(std::string(finishedtext)); break;
    case TEndAction::failed: setstatus(std::string(errorprefix) + decision.error); break;
    case TEndAction::reconnect:
        setstatus(std::string(reconnectingtext));
        Fretrytimer.start(decision.waitseconds * 1000);
        break;
    }
}

void TPlayerCore::retrytimeout()
{
    if (Fshutdown || !Freconnect.reconnecting())
        return;
    if (Fretryengine == TPlaybackEngine::media && Fmedia) {
        Fmedia->play(Fretryaddress);
    } else if (Fretryengine == TPlaybackEngine::real && Freal) {
        Freal->setsource(Fretryaddress);
        Freal->doplay();
    }
}

void TPlayerCore::enablewacontrols(bool enabled)
{
    Fremotebox.setcontrolsenabled(enabled);
    Fremotebox.settimelabel({});
}

void TPlayerCore::winampplay()
{
    if (Fremote->listlength() <= 0)
        return;
    switch (Fremote->status()) {
    case TRemoteStatus::stopped: Fremote->play(); break;
    case TRemoteStatus::paused: Fremote->pause(); break;
    case TRemoteStatus::playing: break;
    }
}

void TPlayerCore::wastopbuttonClick()
{
    Fremote->stop();
}

void TPlayerCore::volChange(int position)
{
    if (Fremotebox.mainwindowvisible() && Fremotebox.boxvisible()) {
        Fremote->setvolume(position);
        if (Fnow.engine == TPlaybackEngine::remote)
            setvolume(remotepercent(position));
    }
}

void TPlayerCore::setvolumepercent(int percent)
{
    percent = std::clamp(percent, 0, 100);
    switch (Fnow.engine) {
    case TPlaybackEngine::media:
        if (Fmedia)
            Fmedia->setvolume(percent);
        break;
    case TPlaybackEngine::real:
        if (Freal)
            Freal->setvolume(percent);
        break;
    case TPlaybackEngine::remote: {
        const int position = (percent * remotevolumemax + 50) / 100;
        Fremote->setvolume(position);
        Fremotebox.setvolumeslider(position);
        break;
    }
    case TPlaybackEngine::none: return;
    }
    setvolume(percent);
}

void TPlayerCore::watimeTimer()
{
    if (Fremotebox.boxvisible() && Fremote->running()) {
        Fwamissing = 0;
        const long long position = Fremote->time();
        if (position == -1) {
            Fremotebox.settimelabel(std::string(notplayingtext));
            return;
        }
        if (!Fremotebox.controlsenabled() && Fremote->running())
            enablewacontrols(true);
        if (Fremote->playing())
            setstatus(std::string(playingprefix) + Fnow.station);
        Fremotebox.settimelabel(formatremotetime(position));
        return;
    }
    if (Fremote->running())
        return;
    if (Fwamissing >= remotemissingticks) {
        enablewacontrols(false);
        Fwatime.stop();
        setengine(TPlaybackEngine::none);
        setstatus({});
    } else {
        ++Fwamissing;
    }
}

void TPlayerCore::canceldownload()
{
    Fdownloads.cancel();
}

void TPlayerCore::setstatus(std::string text)
{
    Fnow.status = std::move(text);
    Flisteners.notify(Fnow, {.status = true});
}

void TPlayerCore::setplayingstation(std::string name, int index)
{
    if (name == Fnow.station && index == Fnow.index && Fnow.title.empty() && Fnow.streamname.empty())
        return;
    Fnow.station = std::move(name);
    Fnow.index = index;
    // A title belongs to the stream it came with.
    Fnow.title.clear();
    Fnow.streamname.clear();
    Flisteners.notify(Fnow, {.station = true, .title = true});
}

void TPlayerCore::enginetitle(TPlaybackEngine from, const std::string& bytes)
{
    if (from == Fnow.engine)
        settitle(streamtitletext(bytes));
}

void TPlayerCore::enginestreamname(TPlaybackEngine from, const std::string& bytes)
{
    if (from != Fnow.engine)
        return;
    std::string text = streamtitletext(bytes);
    if (text == Fnow.streamname)
        return;
    Fnow.streamname = std::move(text);
    Flisteners.notify(Fnow, {.title = true});
}

void TPlayerCore::settitle(std::string text)
{
    if (text == Fnow.title)
        return;
    Fnow.title = std::move(text);
    Flisteners.notify(Fnow, {.title = true});
}

void TPlayerCore::setengine(TPlaybackEngine engine)
{
    if (engine == Fnow.engine)
        return;
    Fnow.engine = engine;
    TNowPlayingChanges changes{.engine = true};
    if (engine == TPlaybackEngine::none) {
        Fnow.volume = -1;
        changes.volume = true;
    }
    // A title is the engine's that told it: nothing playing, or another engine, has none yet.
    if (!Fnow.title.empty() || !Fnow.streamname.empty()) {
        Fnow.title.clear();
        Fnow.streamname.clear();
        changes.title = true;
    }
    Flisteners.notify(Fnow, changes);
}

void TPlayerCore::setvolume(int percent)
{
    if (percent == Fnow.volume)
        return;
    Fnow.volume = percent;
    Flisteners.notify(Fnow, {.volume = true});
}
