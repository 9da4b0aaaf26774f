/*
 * Checks which engine a play command ends up in, and what is stopped, shown and said on the way. A
 * station or typed address goes into the core of a rig built with a chosen set of engines, any
 * playlist request is answered by hand, and the rig's shared call log is then read. The last log
 * entry is the outcome, while the entries before it prove the order. Status lines come from the
 * fake listener, separately from the log, so their order against engine calls is not checked.
 */
#include "player/playback/playbacktexts.h"
#include "tests/player/playback/corerig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {
// The one stream in the playlist that the rig's fake requests answer with by default. Seeing it in
// an engine's play call proves that the playlist was downloaded and read, and that its own address
// was not passed on.
constexpr const char* firstentry = "http://first.example/stream.mp3";

// One station and one set of engines with the outcome they must give.
struct TOutcomeCase {
    const char* streamUrl;
    bool mp3Pro;
    TCoreRig::TEngines installed;
    // What ends the play command: the last entry of the log.
    std::string outcome;
};

// Names a row in failure messages. The digit after R is gstreamer, after W the remote player and
// after M mpv, so .pls with only mpv reads R0W0M1.
std::string casename(const TOutcomeCase& c)
{
    return std::string(c.streamUrl) + (c.mp3Pro ? " mp3pro" : "") + " R" + std::to_string(c.installed.gstreamer) + "W" +
        std::to_string(c.installed.mpris) + "M" + std::to_string(c.installed.mpv);
}

class PlayfileOutcomes : public ::testing::TestWithParam<TOutcomeCase> {};

// The same .pls address shows the order of choice: with all engines it plays in gstreamer, marked
// mp3Pro it goes to the remote player, without gstreamer also to the remote player, and with mpv
// alone to mpv. A .ram address has no such fallback and ends in a message. Only the embedded
// engines get the playlist's entry; the remote player gets the playlist's own address.
TEST_P(PlayfileOutcomes, TheEngineFollowsAddressAndInstalledEngines)
{
    const auto& c = GetParam();
    TCoreRig rig(c.installed);
    const int index = rig.addStation("Station", c.streamUrl, c.mp3Pro);
    rig.core->playStation(index);
    // Answers the playlist request if there was one. Without it the log would end at the get entry
    // for each playlist that an embedded engine is to play.
    rig.http.completeAll();
    ASSERT_FALSE(rig.log.empty()) << casename(c);
    EXPECT_EQ(rig.log.back(), c.outcome) << casename(c);
}

// The values are given by position, in the order mpv, gstreamer, mpris, so a change to the order
// of the members would silently change what these sets mean. False in the last place still gives
// the core a remote player, one that is not installed.
const TCoreRig::TEngines rwm{true, true, true};
const TCoreRig::TEngines wm{true, false, true};
const TCoreRig::TEngines m{true, false, false};
const TCoreRig::TEngines rm{true, true, false};
const TCoreRig::TEngines none{false, false, false};

// Either embedded engine is given the stream a web playlist names.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayfileOutcomes,
    ::testing::Values(TOutcomeCase{"http://r.example/a.pls", false, rwm, std::string("gstreamer.play ") + firstentry},
                      TOutcomeCase{"http://r.example/a.pls", true, rwm, "mpris.play http://r.example/a.pls"},
                      TOutcomeCase{"http://r.example/a.pls", false, wm, "mpris.play http://r.example/a.pls"},
                      TOutcomeCase{"http://r.example/a.pls", false, m, std::string("mpv.play ") + firstentry},
                      TOutcomeCase{"http://r.example/a.pls", false, none,
                                   "message The built-in player (libmpv) is not present"},
                      TOutcomeCase{"http://r.example/a.m3u", false, rwm, std::string("mpv.play ") + firstentry},
                      TOutcomeCase{"http://r.example/a.m3u", false, wm, "mpris.play http://r.example/a.m3u"},
                      TOutcomeCase{"http://r.example/a.ram", false, m, "message The GStreamer player is not present"},
                      TOutcomeCase{"http://r.example/a.ram", true, m, "message The GStreamer player is not present"},
                      TOutcomeCase{"http://r.example/a.pls?x=1", false, rm, std::string("mpv.play ") + firstentry},
                      TOutcomeCase{"mms:live", false, rwm, "mpv.play mms:live"},
                      TOutcomeCase{"mms:live", true, rwm, "mpv.play mms:live"},
                      TOutcomeCase{"http://r.example/a.ram ", false, rwm, "mpv.play http://r.example/a.ram "}));

TEST(Playfile, PlsWithoutEitherEngineIsDownloadedBeforeTheMessage)
{
    TCoreRig rig(false, false, false);
    rig.core->playStation(rig.addStation("S", "http://r.example/a.pls"));
    rig.http.completeAll();
    // The missing engine is noticed only when the stream is about to play, so the download runs to
    // its end and the busy pointer is gone before the message shows.
    EXPECT_THAT(rig.log,
                ElementsAre("busy", "get http://r.example/a.pls", "idle",
                            "message The built-in player (libmpv) is not present"));
}

TEST(Playfile, ConnectingThenTheStationNameWhenPlaying)
{
    TCoreRig rig;
    rig.core->playStation(rig.addStation("Radio One", "http://r.example/live"));
    EXPECT_EQ(rig.listener.status(), "Connecting");
    EXPECT_TRUE(rig.panel.shown);
    // Buffering with no known amount is already a change from Connecting, but the station's name
    // waits until playback runs.
    rig.mpv.onBuffering(bufferingUnknown);
    EXPECT_EQ(rig.listener.status(), "Buffering");
    rig.mpv.onBuffering(playbackRuns);
    EXPECT_EQ(rig.listener.status(), "Playing: Radio One");
}

TEST(Playfile, StopsEveryEngineBeforeChoosing)
{
    TCoreRig rig;
    // All three settings are needed for the remote player to be stopped: it must be running and
    // playing with its box shown. Otherwise its stop would be missing from the set below.
    rig.box.shown = true;
    rig.mpris.isRunning = true;
    rig.mpris.state = RemoteStatus::playing;
    rig.core->playStation(rig.addStation("S", "http://r.example/live"));
    // Every engine is stopped and the remote player left (by playIn) before the first
    // engine plays.
    EXPECT_THAT(withoutstops(rig.log), ElementsAre("mpv.play http://r.example/live"));
    // The check above drops the stops from the log, so it cannot tell where they stood. That play
    // is the very last entry proves that no stop came after it.
    EXPECT_EQ(rig.log.back(), "mpv.play http://r.example/live");
    EXPECT_EQ(stopsof(rig.log), (std::set<std::string>{"mpv.stop", "gstreamer.stop", "mpris.stop", "mpris.quit"}));
    EXPECT_FALSE(rig.box.shown);
}

struct TBlankCase {
    const char* streamUrl;
};
class BlankStreamUrl : public ::testing::TestWithParam<TBlankCase> {};

// Both ways of playing a station refuse a blank address, one message each. The exact log proves
// that this happens before any engine is stopped, so what plays is not cut off by a bad station.
TEST_P(BlankStreamUrl, ShowsTheMessageAndStopsNothing)
{
    TCoreRig rig;
    const int index = rig.addStation("S", GetParam().streamUrl);
    rig.core->playStation(index);
    rig.core->playFirstPlaylistEntry(index);
    EXPECT_THAT(rig.log, ElementsAre("message No stream URL to play", "message No stream URL to play"));
    EXPECT_TRUE(rig.listener.statuses.empty());
}

// Spaces, tabs and line ends alone count as blank, not just an empty text.
INSTANTIATE_TEST_SUITE_P(Table, BlankStreamUrl,
                         ::testing::Values(TBlankCase{""}, TBlankCase{"   "}, TBlankCase{" \t\r\n "}));

TEST(Playfile, IgnoredWithoutRowsOrOutsideTheTable)
{
    TCoreRig rig;
    const int index = rig.addStation("S", "http://r.example/live");
    // Station numbers run from 1 to the table's count, so 0 and index + 1 are the nearest numbers
    // outside on either side.
    rig.core->playStation(0);
    rig.core->playStation(index + 1);
    // The list shows TV while the station is radio: no rows, so a menu's choice plays nothing.
    rig.filters.showRadio = false;
    rig.list.fillList(rig.table, rig.filters);
    rig.core->playStation(index);
    EXPECT_TRUE(rig.log.empty());

    TCoreRig empty;
    empty.core->playStation(1);
    EXPECT_TRUE(empty.log.empty());
}

TEST(Playfile, ANamedStationPlaysWhateverTheListShows)
{
    TCoreRig rig;
    const int index = rig.addStation("S", "http://r.example/live");
    rig.filters.showRadio = false;
    rig.list.fillList(rig.table, rig.filters);
    // The list has no rows at this point, which stopped playStation in the test before; this call
    // looks only at the table.
    rig.core->playNamedStation(index);
    ASSERT_FALSE(rig.log.empty());
    EXPECT_EQ(rig.log.back(), "mpv.play http://r.example/live");
    EXPECT_EQ(rig.core->playingName(), "S");
    // Not outside the catalogue.
    rig.log.clear();
    rig.core->playNamedStation(index + 1);
    rig.core->playNamedStation(0);
    EXPECT_TRUE(rig.log.empty());
}

TEST(Playfile, ATvStationPlaysInTheSecondEngine)
{
    TCoreRig rig;
    // Set before the station is added, because adding fills the list with these filters, and
    // without a row playStation would do nothing.
    rig.filters.showRadio = false;
    rig.core->playStation(rig.addStation("TV", "http://r.example/a.rm", false, true));
    ASSERT_FALSE(rig.log.empty());
    EXPECT_EQ(rig.log.back(), "gstreamer.play http://r.example/a.rm");
    // The engine that plays the picture is the visible one, and the other must not cover it.
    EXPECT_TRUE(rig.gstreamer.visible);
    EXPECT_FALSE(rig.mpv.visible);
}

struct TTypedCase {
    const char* address;
    TCoreRig::TEngines installed;
    std::string outcome;
};
class TypedAddress : public ::testing::TestWithParam<TTypedCase> {};

// Typed playlists are routed differently from a station's: with all engines present a.pls goes to
// the remote player here, but to gstreamer in the station table. Without the remote player it
// falls back to gstreamer, which gets the first entry.
TEST_P(TypedAddress, GoesToTheEngineOfItsAddress)
{
    TCoreRig rig(GetParam().installed);
    rig.core->playAddress(GetParam().address);
    rig.http.completeAll();
    EXPECT_EQ(rig.log.back(), GetParam().outcome);
    EXPECT_EQ(rig.core->playingName(), "");
    EXPECT_FALSE(rig.panel.shown) << "a typed address leaves the panel as it is";
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypedAddress,
    ::testing::Values(TTypedCase{"http://r.example/a.pls", rwm, "mpris.play http://r.example/a.pls"},
                      TTypedCase{"http://r.example/a.m3u", rwm, "mpris.play http://r.example/a.m3u"},
                      TTypedCase{"http://r.example/a.pls", rm, std::string("gstreamer.play ") + firstentry},
                      TTypedCase{"/home/me/song.mp3", rwm, "mpv.play /home/me/song.mp3"},
                      TTypedCase{"http://r.example/a.ram", wm, "message The GStreamer player is not present"}));

// A typed address has no station's name: the address's host and path name it.
TEST(TypedAddress, PlayingShowsTheAddressesName)
{
    TCoreRig rig;
    // A station plays first so that its name is there to be left behind; the typed address must
    // not be shown as Named.
    rig.core->playStation(rig.addStation("Named", "http://r.example/live"));
    rig.core->playAddress("http://typed.example/live");
    EXPECT_EQ(rig.listener.status(), "Connecting");
    rig.mpv.onBuffering(playbackRuns);
    EXPECT_EQ(rig.listener.status(), "Playing: typed.example/live");
}

TEST(StopStep, LeavesAPausedRemotePlayerAndSaysStopped)
{
    TCoreRig rig;
    rig.box.shown = true;
    rig.mpris.isRunning = true;
    // Paused is the state that counts here: the box is shown and the player runs, so playing
    // instead would have it stopped. The exact log shows that it gets neither stop nor quit.
    rig.mpris.state = RemoteStatus::paused;
    rig.core->stopPlayback();
    EXPECT_THAT(rig.log, ElementsAre("mpv.stop", "gstreamer.stop"));
    EXPECT_THAT(rig.listener.statuses, ElementsAre("Stopped"));
}

TEST(StopStep, StopsAPlayingRemotePlayerOnlyWhenItsBoxShows)
{
    TCoreRig rig;
    rig.mpris.isRunning = true;
    rig.mpris.state = RemoteStatus::playing;
    rig.core->stopPlayback();
    EXPECT_THAT(rig.log, Not(Contains("mpris.stop")));
    // The second stop differs from the first only in the box. The log is not cleared between them,
    // which is sound because the first check has already been made.
    rig.box.shown = true;
    rig.core->stopPlayback();
    EXPECT_THAT(rig.log, Contains("mpris.stop"));
}

TEST(PlayInFirstEngine, PlaysThePlaylistsFirstEntryInTheFirstEngine)
{
    TCoreRig rig;
    // Hidden first, so that the check below proves the call itself shows the panel.
    rig.panel.shown = false;
    // Asks for the first engine outright. Played as an ordinary station, the same address would go
    // to gstreamer with these engines.
    rig.core->playFirstPlaylistEntry(rig.addStation("Pls", "http://r.example/a.pls"));
    rig.http.completeAll();
    EXPECT_THAT(withoutstops(rig.log),
                ElementsAre("busy", "get http://r.example/a.pls", "idle", std::string("mpv.play ") + firstentry));
    EXPECT_EQ(rig.log.back(), std::string("mpv.play ") + firstentry);
    // The remote player is not running in this rig, so just the two embedded engines are stopped.
    EXPECT_EQ(stopsof(rig.log), (std::set<std::string>{"mpv.stop", "gstreamer.stop"}));
    EXPECT_TRUE(rig.panel.shown);
    EXPECT_EQ(rig.core->playingName(), "Pls");
    // The loading text is emptied once the answer is in, and nothing replaces it until the engine
    // reports that it buffers or plays.
    EXPECT_THAT(rig.listener.statuses, ElementsAre("Stopped", "Connecting", "Loading .pls file . . .", ""));
}

// Escape stops an engine that is still connecting; what already plays plays on.
TEST(Escape, StopsAConnectionButNotWhatPlays)
{
    for (const bool sounding : {false, true}) {
        TCoreRig rig;
        rig.core->playStation(rig.addStation("Radio One", "http://r.example/x.ram"));
        // The playlist is answered here, so gstreamer already has the stream when Escape comes.
        // What is cancelled is the connection, not the download.
        rig.http.completeAll();
        if (sounding)
            rig.gstreamer.buffering(playbackRuns);
        // Starting the station stopped engines too. Clearing the log leaves only what Escape does.
        rig.log.clear();
        rig.core->cancelDownload();
        EXPECT_EQ(stopsof(rig.log).contains("gstreamer.stop"), !sounding) << sounding;
        EXPECT_EQ(rig.listener.status(), sounding ? "Playing: Radio One" : "Stopped") << sounding;
    }
}
}  // namespace
