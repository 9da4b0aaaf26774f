#pragma once
// The player's core with one real embedded engine (sound to the sound server of PULSE_SERVER, no
// picture) and fakes for its other ports: what the end-to-end playback tests and the playback
// benchmarks drive. Needs a QApplication (the engine's surface is a widget).
#include "platform/gst/gstengine.h"
#include "platform/http/qthttprequests.h"
#include "platform/mpv/mpvengine.h"
#include "platform/qt/systemclock.h"
#include "player/catalogue/playlistfile.h"
#include "player/playback/playercore.h"
#include "player/ui/delaytimer.h"
#include "tests/support/calllog.h"
#include "tests/support/fakenoticedisplay.h"
#include "tests/support/fakenowplayinglistener.h"
#include "tests/support/fakeremotebox.h"
#include "tests/support/fakeplaybackengine.h"
#include "tests/support/fakestatusdisplay.h"
#include "tests/support/faketimer.h"
#include "tests/support/fakevideopanel.h"

#include <QWidget>

#include <memory>
#include <string>

enum class EmbeddedEngine { mpv, gstreamer };

class TCorePlayback {
public:
    explicit TCorePlayback(EmbeddedEngine engine) : Fengine(engine)
    {
        if (engine == EmbeddedEngine::mpv)
            Fmpv = createMpvEngine(&Fsurface, MpvOptions{"pulse", "null"});
        else
            Fgst = createGstEngine(&Fsurface, GstOptions{"pulsesink", "fakesink"});
        if (!Fmpv && !Fgst)
            return;
        EngineSet engines{{"mpris", &Fremote}};
        if (Fmpv)
            engines.emplace("mpv", Fmpv.get());
        if (Fgst)
            engines.emplace("gstreamer", Fgst.get());
        Fcore = std::make_unique<PlayerCore>(PlayerCorePorts{Fnotices, Fbox, Fpanel, Fwatime, Fdownloads, Fretrytimer,
                                                             Fclock},
                                             engines, Ftable, Flist);
        Fcore->addListener(listener);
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
    static std::string name(EmbeddedEngine engine) { return engine == EmbeddedEngine::mpv ? "mpv" : "gst"; }
    std::string name() const { return name(Fengine); }

    // What the user's choice of a station does: the stop step, then the engine plays the address.
    void play(const std::string& url)
    {
        Fcore->stopPlayback();
        Fcore->playIn(Fengine == EmbeddedEngine::mpv ? "mpv" : "gstreamer", url);
    }
    PlayerCore& core() { return *Fcore; }
    std::string status() const { return Fcore->nowPlaying().status; }

    TFakeNowPlayingListener listener;

private:
    EmbeddedEngine Fengine;
    QWidget Fsurface;
    std::unique_ptr<MpvEngine> Fmpv;
    std::unique_ptr<GstEngine> Fgst;
    TLog Flog;
    FakeRemotePlayer Fremote{Flog};
    TFakeNoticeDisplay Fnotices{Flog};
    TFakeRemoteBox Fbox;
    TFakeVideoPanel Fpanel{Flog};
    TFakeTimer Fwatime;
    TFakeStatusDisplay Fstatus{Flog};
    QtHttpRequests Fhttp;
    HttpDownloads Fdownloads{Fhttp, Fstatus};
    QtDelayTimer Fretrytimer;
    SystemClock Fclock;
    StationTable Ftable;
    StationList Flist;
    std::unique_ptr<PlayerCore> Fcore;
};
