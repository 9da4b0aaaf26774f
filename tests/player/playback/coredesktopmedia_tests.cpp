/*
 * Drives the desktop's media controls against a real player core whose engines, clock and network
 * are fakes. Commands go from the controls into the core and show up in the fake engines or the
 * call log. What the core then plays comes back through mediastate, with onchanged telling that it
 * should be read again. Engine events such as a title or a dropped connection are raised by hand,
 * so a test decides exactly when each one happens.
 */
#include "player/playback/coredesktopmedia.h"
#include "tests/player/playback/corerig.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Records the window commands in the order they come, so a test can compare the whole list.
struct TFakeWindowCommands final : IWindowCommands {
    void bringtofront() override { calls.push_back("front"); }
    void quitprogram() override { calls.push_back("quit"); }
    std::vector<std::string> calls;
};

// The core with three stations in the list (in list order: Alpha, Beta, Gamma) and the desktop's
// controls on it.
struct TDesktopRig {
    // The controls keep working on the core and list given here, so the rig member has to be built
    // first; the declaration order below sees to that.
    TDesktopRig() : desktop(*rig.core, rig.list, window)
    {
        // Stations are numbered by the order they are added, from 1, while the list shows them
        // sorted by name. So playStation(1) is Beta, which stands in the second row, and
        // playStation(3) is Gamma in the third.
        rig.addStation("Beta", "http://b.example/b.mp3");
        rig.addStation("Alpha", "http://a.example/a.mp3");
        rig.addStation("Gamma", "http://g.example/g.mp3");
        rig.core->addListener(desktop);
        desktop.onchanged = [this] { ++changes; };
    }
    // The destructor's body runs before the members are destroyed, so the listener is taken off
    // while both it and the core still exist.
    ~TDesktopRig() { rig.core->removeListener(desktop); }

    TCoreRig rig;
    TFakeWindowCommands window;
    TCoreDesktopMedia desktop;
    // Counts the change notices. Tests compare it with an earlier reading and not with a fixed
    // number, since one action may give several notices.
    int changes = 0;
};

TEST(CoreDesktopMedia, NothingPlaysAtFirst)
{
    TDesktopRig d;
    const TMediaState state = d.desktop.mediastate();
    EXPECT_EQ(state.status, TMediaStatus::stopped);
    EXPECT_EQ(state.track, 0);
    EXPECT_EQ(state.title, "");
    // Next is offered although nothing has played, because it then starts the first row; there is
    // no row before that for previous.
    EXPECT_TRUE(state.cangonext);
    EXPECT_FALSE(state.cangoprevious);
}

TEST(CoreDesktopMedia, ShowsTheStationThenTheStreamsTitleSplitIntoArtist)
{
    TDesktopRig d;
    d.rig.core->playStation(1);  // Beta, the second row
    TMediaState state = d.desktop.mediastate();
    EXPECT_EQ(state.status, TMediaStatus::playing);
    EXPECT_EQ(state.title, "Beta");
    EXPECT_TRUE(state.artists.empty());
    EXPECT_EQ(state.volume, 100);
    // Zero is the track number of nothing playing, so a started station must have a greater one.
    EXPECT_GT(state.track, 0);
    EXPECT_TRUE(state.cangonext);
    EXPECT_TRUE(state.cangoprevious);

    // Read after the start, whose own notices are already counted, so that the title alone must
    // raise it.
    const int changes = d.changes;
    d.rig.mpv.onTitle("Miles Davis - So What");
    EXPECT_GT(d.changes, changes);
    state = d.desktop.mediastate();
    EXPECT_EQ(state.title, "So What");
    EXPECT_EQ(state.artists, std::vector<std::string>{"Miles Davis"});

    // Without a separator the whole text is the title, and the artist of the song before must not
    // linger.
    d.rig.mpv.onTitle("Station jingle");
    EXPECT_EQ(d.desktop.mediastate().title, "Station jingle");
    EXPECT_TRUE(d.desktop.mediastate().artists.empty());
}

// A typed address has no station name: the stream's own stands for it, never for a station's.
TEST(CoreDesktopMedia, ATypedAddressIsNamedAsItsStreamNamesItself)
{
    TDesktopRig d;
    d.rig.core->playAddress("http://c.example/live");
    EXPECT_EQ(d.desktop.mediastate().title, "c.example/live") << "the address's host and path until then";
    const int changes = d.changes;
    d.rig.mpv.onStreamName("Loopback Radio");
    EXPECT_GT(d.changes, changes);
    EXPECT_EQ(d.desktop.mediastate().title, "Loopback Radio");
    d.rig.mpv.onTitle("Miles Davis - So What");
    EXPECT_EQ(d.desktop.mediastate().title, "So What");

    // The same stream name arrives again, but now a station from the list plays, and its own name
    // wins.
    d.rig.core->playStation(1);
    d.rig.mpv.onStreamName("Loopback Radio");
    EXPECT_EQ(d.desktop.mediastate().title, "Beta");
}

// Whatever ends playback leaves the desktop with nothing playing and nothing to show; only a
// reconnect still counts as playing.
TEST(CoreDesktopMedia, PlaysOnlyWhileTheCoreDoes)
{
    // Each row ends a playing station in one way and gives the status the desktop must then show.
    // The text in what labels the failures.
    struct TCase {
        const char* what;
        std::function<void(TDesktopRig&)> end;
        TMediaStatus status;
    };
    const TCase cases[] = {
        {"refused",
         [](TDesktopRig& d) {
             d.rig.mpv.end({"HTTP error 404 Not Found", 404, false});
         },
         TMediaStatus::stopped},
        {"timed out on the first connection",
         [](TDesktopRig& d) {
             d.rig.mpv.end({"Connection timed out", 0, false});
         },
         TMediaStatus::stopped},
        {"finished",
         [](TDesktopRig& d) {
             d.rig.mpv.end({"", 0, true});
         },
         TMediaStatus::stopped},
        {"stopped", [](TDesktopRig& d) { d.rig.core->stopPlayback(); }, TMediaStatus::stopped},
        {"given up",
         [](TDesktopRig& d) {
             // The stream has to be running first: a failure after that is retried, while the
             // timeout above, on a first connection, ends at once. The second failure comes 11 *
             // 60 = 660 seconds later, by the fake clock, and by then the core gives up. The last
             // row has the same beginning without the wait, and still counts as playing.
             d.rig.mpv.buffering(playbackRuns);
             d.rig.mpv.end({"Connection reset", 0, false});
             d.rig.clock.advanceseconds(11 * 60);
             d.rig.mpv.end({"Connection refused", 0, false});
         },
         TMediaStatus::stopped},
        {"dropped, to be connected again",
         [](TDesktopRig& d) {
             d.rig.mpv.buffering(playbackRuns);
             d.rig.mpv.end({"Connection reset", 0, false});
         },
         TMediaStatus::playing},
    };
    for (const TCase& c : cases) {
        // A new rig for each row keeps the clock, log and retry state of one ending out of the
        // next.
        TDesktopRig d;
        d.rig.core->playStation(1);
        d.rig.mpv.onTitle("Miles Davis - So What");
        // Without this check a station that did not start at all would pass the rows that expect
        // stopped.
        ASSERT_EQ(d.desktop.mediastate().status, TMediaStatus::playing) << c.what;
        const int changes = d.changes;
        c.end(d);
        const TMediaState state = d.desktop.mediastate();
        EXPECT_EQ(state.status, c.status) << c.what << ": " << d.rig.core->nowPlaying().status;
        EXPECT_GT(d.changes, changes) << c.what;
        if (c.status == TMediaStatus::stopped) {
            EXPECT_EQ(state.title, "") << c.what;
            EXPECT_TRUE(state.artists.empty()) << c.what;
            EXPECT_EQ(state.track, 0) << c.what;
            // The state shown is emptied, but the station is still remembered, so play works after
            // an error just as after a stop.
            d.desktop.play();  // plays the station again
            EXPECT_EQ(d.desktop.mediastate().status, TMediaStatus::playing) << c.what;
        }
    }
}

TEST(CoreDesktopMedia, EachStartIsAnotherTrack)
{
    TDesktopRig d;
    d.rig.core->playStation(1);
    const int first = d.desktop.mediastate().track;
    // Starting the same station again also makes a new track, so the number tells starts apart and
    // not stations.
    d.rig.core->playStation(1);
    EXPECT_NE(d.desktop.mediastate().track, first);
}

TEST(CoreDesktopMedia, NextAndPreviousFollowTheListsRows)
{
    TDesktopRig d;
    d.desktop.next();  // nothing played yet: the first row
    EXPECT_EQ(d.rig.core->nowPlaying().station, "Alpha");
    d.desktop.next();
    EXPECT_EQ(d.rig.core->nowPlaying().station, "Beta");
    d.desktop.next();
    EXPECT_EQ(d.rig.core->nowPlaying().station, "Gamma");
    // On the last row next is no longer offered, and calling it all the same must neither wrap
    // round to Alpha nor stop Gamma.
    EXPECT_FALSE(d.desktop.mediastate().cangonext);
    d.desktop.next();  // the last row: stays
    EXPECT_EQ(d.rig.core->nowPlaying().station, "Gamma");
    d.desktop.previous();
    EXPECT_EQ(d.rig.core->nowPlaying().station, "Beta");
}

TEST(CoreDesktopMedia, StopPauseAndPlayAgain)
{
    TDesktopRig d;
    d.rig.core->playStation(3);
    // Pause on the desktop ends playback just as stop does: the status is stopped, not paused. The
    // play at the end of each round leaves the station playing, which is where the next round
    // starts.
    for (const bool usepause : {false, true}) {
        if (usepause)
            d.desktop.pause();
        else
            d.desktop.stop();
        EXPECT_EQ(d.desktop.mediastate().status, TMediaStatus::stopped) << usepause;
        EXPECT_EQ(d.desktop.mediastate().title, "") << usepause;
        d.desktop.play();
        EXPECT_EQ(d.desktop.mediastate().status, TMediaStatus::playing) << usepause;
        EXPECT_EQ(d.rig.core->nowPlaying().station, "Gamma") << usepause;
    }
    d.desktop.playpause();
    EXPECT_EQ(d.desktop.mediastate().status, TMediaStatus::stopped);
    d.desktop.playpause();
    EXPECT_EQ(d.desktop.mediastate().status, TMediaStatus::playing);
    // The starts so far are already in the log, so the count is taken first, and the play below
    // must not add to it.
    const std::size_t plays = std::count(d.rig.log.begin(), d.rig.log.end(), "mpv.play http://g.example/g.mp3");
    d.desktop.play();  // already playing: nothing new
    EXPECT_EQ(std::count(d.rig.log.begin(), d.rig.log.end(), "mpv.play http://g.example/g.mp3"), plays);
}

TEST(CoreDesktopMedia, VolumeGoesToTheEngineInUse)
{
    TDesktopRig d;
    d.rig.core->playStation(1);
    d.desktop.setvolume(30);
    EXPECT_EQ(d.rig.mpv.vol, 30);
    EXPECT_EQ(d.desktop.mediastate().volume, 30);
    // Values above the range are cut to it: 250 reaches the engine as 100.
    d.desktop.setvolume(250);
    EXPECT_EQ(d.rig.mpv.vol, 100);
}

// The volume is one for the whole player: set while nothing plays, or in one engine, it is what
// the next engine plays at.
TEST(CoreDesktopMedia, TheVolumeCarriesOverFromEngineToEngine)
{
    TDesktopRig d;
    // The fourth station added, so number 4. Its .ram address goes to the other engine, which is
    // how the test changes engines.
    d.rig.addStation("Real", "http://r.example/r.ram");
    d.rig.core->playStation(1);
    d.desktop.setvolume(30);
    d.rig.core->playStation(4);
    // The .ram file is downloaded before its stream plays, so the engine gets nothing until the
    // fake request is answered.
    d.rig.http.completeAll();
    EXPECT_EQ(d.rig.core->nowPlaying().engine, "gstreamer");
    EXPECT_EQ(d.rig.gstreamer.vol, 30);
    d.desktop.stop();
    // No engine is in use now, so the value has to be kept by the player itself until Beta starts
    // below.
    d.desktop.setvolume(45);
    EXPECT_EQ(d.desktop.mediastate().volume, 45) << "shown while nothing plays";
    d.rig.core->playStation(1);
    EXPECT_EQ(d.rig.mpv.vol, 45);
    EXPECT_EQ(d.desktop.mediastate().volume, 45);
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
        EXPECT_EQ(d.desktop.acceptsuri(c.uri), c.accepted) << c.uri;
        // Called for the refused addresses too, since opening must keep to the same rule without
        // relying on acceptsuri being asked first. The engine's name stays empty when nothing was
        // started.
        d.desktop.openuri(c.uri);
        EXPECT_EQ(!d.rig.core->nowPlaying().engine.empty(), c.accepted) << c.uri;
    }
    TDesktopRig d;
    d.desktop.openuri(" http://radio.example/x ");
    // The engine gets the address with its spaces cut off, not as it was typed.
    EXPECT_EQ(d.rig.log.back(), "mpv.play http://radio.example/x");
}

TEST(CoreDesktopMedia, RaiseAndQuitGoToTheWindow)
{
    TDesktopRig d;
    d.desktop.raise();
    d.desktop.quit();
    EXPECT_EQ(d.window.calls, (std::vector<std::string>{"front", "quit"}));
}

}  // namespace
