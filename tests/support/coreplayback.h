#pragma once
// The player's core with one real embedded engine (sound to the sound server of PULSE_SERVER, no
// picture) and fakes for its other ports: what the end-to-end playback tests and the playback
// benchmarks drive. Needs a QApplication (the engine's surface is a widget).
#include "platform/gst/gstengine.h"
#include "platform/http/qthttpclient.h"
#include "platform/mpv/mpvengine.h"
#include "platform/qt/systemclock.h"
#include "player/catalogue/playlistfile.h"
#include "player/playback/playercore.h"
#include "player/ui/delaytimer.h"
#include "tests/support/calllog.h"
#include "tests/support/fakenoticedisplay.h"
#include "tests/support/fakenowplayinglistener.h"
#include "tests/support/fakeremotebox.h"
#include "tests/support/fakeremoteplayer.h"
#include "tests/support/fakestatusdisplay.h"
#include "tests/support/faketimer.h"
#include "tests/support/fakevideopanel.h"

#include <QWidget>

#include <memory>
#include <string>

enum class TEmbeddedEngine { media, real };

class TCorePlayback {
public:
    explicit TCorePlayback(TEmbeddedEngine engine) : Fengine(engine)
    {
        if (engine == TEmbeddedEngine::media)
            Fmpv = creatempvengine(&Fsurface, TMpvOptions{"pulse", "null"});
        else
            Fgst = creategstengine(&Fsurface, TGstOptions{"pulsesink", "fakesink"});
        if (!Fmpv && !Fgst)
            return;
        Fcore = std::make_unique<TPlayerCore>(TPlayerCorePorts{Fmpv.get(), Fgst.get(), Fremote, Fnotices, Fbox, Fpanel,
                                                               Fwatime, Fdownloads, Fretrytimer, Fclock},
                                              Ftable, Flist);
        Fcore->addlistener(listener);
    }
    ~TCorePlayback()
    {
        if (Fcore)
            Fcore->shutdown();
    }
    TCorePlayback(const TCorePlayback&) = delete;
    TCorePlayback& operator=(const TCorePlayback&) = delete;

    // The engine could be made.
    bool ready() const { return Fcore != nullptr; }
    static std::string name(TEmbeddedEngine engine) { return engine == TEmbeddedEngine::media ? "mpv" : "gst"; }
    std::string name() const { return name(Fengine); }

    // What the user's choice of a station does: the stop step, then the engine plays the address.
    void play(const std::string& url)
    {
        Fcore->stopClick();
        if (Fengine == TEmbeddedEngine::media)
            Fcore->playMediaPlayer(url);
        else
            Fcore->playRealAudio(url, false);
    }
    TPlayerCore& core() { return *Fcore; }
    std::string status() const { return Fcore->nowplaying().status; }

    TFakeNowPlayingListener listener;

private:
    TEmbeddedEngine Fengine;
    QWidget Fsurface;
    std::unique_ptr<TMpvEngine> Fmpv;
    std::unique_ptr<TGstEngine> Fgst;
    TLog Flog;
    TFakeRemote Fremote{Flog};
    TFakeNoticeDisplay Fnotices{Flog};
    TFakeRemoteBox Fbox;
    TFakeVideoPanel Fpanel{Flog};
    TFakeTimer Fwatime;
    TFakeStatusDisplay Fstatus{Flog};
    TQtHttpClient Fhttp;
    THttpDownloads Fdownloads{Fhttp, Fstatus};
    TQtDelayTimer Fretrytimer;
    TSystemClock Fclock;
    TStationTable Ftable;
    TStationList Flist;
    std::unique_ptr<TPlayerCore> Fcore;
};
