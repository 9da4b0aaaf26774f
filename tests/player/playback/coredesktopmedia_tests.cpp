#include "player/playback/coredesktopmedia.h"
#include "tests/player/playback/corerig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TFakeWindowCommands final : IWindowCommands {
    void bringtofront() override { calls.push_back("front"); }
    void quitprogram() override { calls.push_back("quit"); }
    std::vector<std::string> calls;
};

// The core with three stations in the list (in list order: Alpha, Beta, Gamma) and the desktop's
// controls on it.
struct TDesktopRig {
    TDesktopRig() : media(*rig.core, rig.list, window)
    {
        rig.addstation("Beta", "http://b.example/b.mp3");
        rig.addstation("Alpha", "http://a.example/a.mp3");
        rig.addstation("Gamma", "http://g.example/g.mp3");
        rig.core->addlistener(media);
        media.onchanged = [this] { ++changes; };
    }
    ~TDesktopRig() { rig.core->removelistener(media); }

    TCoreRig rig;
    TFakeWindowCommands window;
    TCoreDesktopMedia media;
    int changes = 0;
};

TEST(CoreDesktopMedia, NothingPlaysAtFirst)
{
    TDesktopRig d;
    const TMediaState state = d.media.mediastate();
    EXPECT_EQ(state.status, TMediaStatus::stopped);
    EXPECT_EQ(state.track, 0);
    EXPECT_EQ(state.title, "");
    EXPECT_TRUE(state.cangonext);
    EXPECT_FALSE(state.cangoprevious);
}

TEST(CoreDesktopMedia, ShowsTheStationThenTheStreamsTitleSplitIntoArtist)
{
    TDesktopRig d;
    d.rig.core->playfile(1);  // Beta, the second row
    TMediaState state = d.media.mediastate();
    EXPECT_EQ(state.status, TMediaStatus::playing);
    EXPECT_EQ(state.title, "Beta");
    EXPECT_TRUE(state.artists.empty());
    EXPECT_EQ(state.volume, 100);
    EXPECT_GT(state.track, 0);
    EXPECT_TRUE(state.cangonext);
    EXPECT_TRUE(state.cangoprevious);

    const int changes = d.changes;
    d.rig.media.ontitle("Miles Davis - So What");
    EXPECT_GT(d.changes, changes);
    state = d.media.mediastate();
    EXPECT_EQ(state.title, "So What");
    EXPECT_EQ(state.artists, std::vector<std::string>{"Miles Davis"});

    d.rig.media.ontitle("Station jingle");
    EXPECT_EQ(d.media.mediastate().title, "Station jingle");
    EXPECT_TRUE(d.media.mediastate().artists.empty());
}

// A typed address has no station name: the stream's own stands for it, never for a station's.
TEST(CoreDesktopMedia, ATypedAddressIsNamedAsItsStreamNamesItself)
{
    TDesktopRig d;
    d.rig.core->playaddress("http://c.example/live");
    EXPECT_EQ(d.media.mediastate().title, "");
    const int changes = d.changes;
    d.rig.media.onstreamname("Loopback Radio");
    EXPECT_GT(d.changes, changes);
    EXPECT_EQ(d.media.mediastate().title, "Loopback Radio");
    d.rig.media.ontitle("Miles Davis - So What");
    EXPECT_EQ(d.media.mediastate().title, "So What");

    d.rig.core->playfile(1);
    d.rig.media.onstreamname("Loopback Radio");
    EXPECT_EQ(d.media.mediastate().title, "Beta");
}

TEST(CoreDesktopMedia, EachStartIsAnotherTrack)
{
    TDesktopRig d;
    d.rig.core->playfile(1);
    const int first = d.media.mediastate().track;
    d.rig.core->playfile(1);
    EXPECT_NE(d.media.mediastate().track, first);
}

TEST(CoreDesktopMedia, NextAndPreviousFollowTheListsRows)
{
    TDesktopRig d;
    d.media.next();  // nothing played yet: the first row
    EXPECT_EQ(d.rig.core->nowplaying().station, "Alpha");
    d.media.next();
    EXPECT_EQ(d.rig.core->nowplaying().station, "Beta");
    d.media.next();
    EXPECT_EQ(d.rig.core->nowplaying().station, "Gamma");
    EXPECT_FALSE(d.media.mediastate().cangonext);
    d.media.next();  // the last row: stays
    EXPECT_EQ(d.rig.core->nowplaying().station, "Gamma");
    d.media.previous();
    EXPECT_EQ(d.rig.core->nowplaying().station, "Beta");
}

TEST(CoreDesktopMedia, StopPauseAndPlayAgain)
{
    TDesktopRig d;
    d.rig.core->playfile(3);
    for (const bool usepause : {false, true}) {
        if (usepause)
            d.media.pause();
        else
            d.media.stop();
        EXPECT_EQ(d.media.mediastate().status, TMediaStatus::stopped) << usepause;
        EXPECT_EQ(d.media.mediastate().title, "") << usepause;
        d.media.play();
        EXPECT_EQ(d.media.mediastate().status, TMediaStatus::playing) << usepause;
        EXPECT_EQ(d.rig.core->nowplaying().station, "Gamma") << usepause;
    }
    d.media.playpause();
    EXPECT_EQ(d.media.mediastate().status, TMediaStatus::stopped);
    d.media.playpause();
    EXPECT_EQ(d.media.mediastate().status, TMediaStatus::playing);
    const std::size_t plays = std::count(d.rig.log.begin(), d.rig.log.end(), "media.play http://g.example/g.mp3");
    d.media.play();  // already playing: nothing new
    EXPECT_EQ(std::count(d.rig.log.begin(), d.rig.log.end(), "media.play http://g.example/g.mp3"), plays);
}

TEST(CoreDesktopMedia, VolumeGoesToTheEngineInUse)
{
    TDesktopRig d;
    d.rig.core->playfile(1);
    d.media.setvolume(30);
    EXPECT_EQ(d.rig.media.vol, 30);
    EXPECT_EQ(d.media.mediastate().volume, 30);
    d.media.setvolume(250);
    EXPECT_EQ(d.rig.media.vol, 100);
}

TEST(CoreDesktopMedia, OnlyWebAddressesAreOpened)
{
    struct TCase {
        const char* uri;
        bool accepted;
    };
    for (const TCase& c : {TCase{"http://radio.example/live", true}, TCase{"HTTPS://radio.example/a.pls", true},
                           TCase{"  http://radio.example/x  ", true}, TCase{"file:///etc/passwd", false},
                           TCase{"/home/user/a.mp3", false}, TCase{"rtsp://radio.example/x", false},
                           TCase{"http://", false}, TCase{"javascript:alert(1)", false}, TCase{"", false}}) {
        TDesktopRig d;
        EXPECT_EQ(d.media.acceptsuri(c.uri), c.accepted) << c.uri;
        d.media.openuri(c.uri);
        EXPECT_EQ(d.rig.core->nowplaying().engine != TPlaybackEngine::none, c.accepted) << c.uri;
    }
    TDesktopRig d;
    d.media.openuri(" http://radio.example/x ");
    EXPECT_EQ(d.rig.log.back(), "media.play http://radio.example/x");
}

TEST(CoreDesktopMedia, RaiseAndQuitGoToTheWindow)
{
    TDesktopRig d;
    d.media.raise();
    d.media.quit();
    EXPECT_EQ(d.window.calls, (std::vector<std::string>{"front", "quit"}));
}

}  // namespace
