#include "player/playback/playbacktexts.h"
#include "tests/player/playback/corerig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {
constexpr const char* firstentry = "http://first.example/stream.mp3";

struct TOutcomeCase {
    const char* streamurl;
    bool mp3pro;
    TCoreRig::TEngines installed;
    // What ends the play command: the last entry of the log.
    std::string outcome;
};

std::string casename(const TOutcomeCase& c)
{
    return std::string(c.streamurl) + (c.mp3pro ? " mp3pro" : "") + " R" + std::to_string(c.installed.real) + "W" +
        std::to_string(c.installed.remote) + "M" + std::to_string(c.installed.media);
}

class PlayfileOutcomes : public ::testing::TestWithParam<TOutcomeCase> {};

TEST_P(PlayfileOutcomes, TheEngineFollowsAddressAndInstalledEngines)
{
    const auto& c = GetParam();
    TCoreRig rig(c.installed);
    const int index = rig.addstation("Station", c.streamurl, c.mp3pro);
    rig.core->playfile(index);
    ASSERT_FALSE(rig.log.empty()) << casename(c);
    EXPECT_EQ(rig.log.back(), c.outcome) << casename(c);
}

const TCoreRig::TEngines rwm{true, true, true};
const TCoreRig::TEngines wm{true, false, true};
const TCoreRig::TEngines m{true, false, false};
const TCoreRig::TEngines rm{true, true, false};
const TCoreRig::TEngines none{false, false, false};

INSTANTIATE_TEST_SUITE_P(
    Table, PlayfileOutcomes,
    ::testing::Values(TOutcomeCase{"http://r.example/a.pls", false, rwm, "real.play http://r.example/a.pls"},
                      TOutcomeCase{"http://r.example/a.pls", true, rwm, "remote.start http://r.example/a.pls"},
                      TOutcomeCase{"http://r.example/a.pls", false, wm, "remote.start http://r.example/a.pls"},
                      TOutcomeCase{"http://r.example/a.pls", false, m, std::string("media.play ") + firstentry},
                      TOutcomeCase{"http://r.example/a.pls", false, none, "message Windows Media Player not present"},
                      TOutcomeCase{"http://r.example/a.m3u", false, rwm, "media.play http://r.example/a.m3u"},
                      TOutcomeCase{"http://r.example/a.m3u", false, wm, "remote.start http://r.example/a.m3u"},
                      TOutcomeCase{"http://r.example/a.ram", false, m, "message RealPlayer not present"},
                      TOutcomeCase{"http://r.example/a.ram", true, m, "message RealPlayer not present"},
                      TOutcomeCase{"http://r.example/a.pls?x=1", false, rm, "media.play http://r.example/a.pls?x=1"},
                      TOutcomeCase{"mms:live", false, rwm, "media.play mms:live"},
                      TOutcomeCase{"mms:live", true, rwm, "media.play mms:live"},
                      TOutcomeCase{"http://r.example/a.ram ", false, rwm, "media.play http://r.example/a.ram "}));

TEST(Playfile, PlsWithoutEitherEngineIsDownloadedBeforeTheMessage)
{
    TCoreRig rig(false, false, false);
    rig.core->playfile(rig.addstation("S", "http://r.example/a.pls"));
    EXPECT_THAT(rig.log,
                ElementsAre("busy", "get http://r.example/a.pls", "idle", "message Windows Media Player not present"));
}

TEST(Playfile, ConnectingThenTheStationNameWhenPlaying)
{
    TCoreRig rig;
    rig.core->playfile(rig.addstation("Radio One", "http://r.example/live"));
    EXPECT_EQ(rig.listener.status(), "Connecting");
    EXPECT_TRUE(rig.panel.shown);
    rig.media.onbuffering(true);
    EXPECT_EQ(rig.listener.status(), "Buffering");
    rig.media.onbuffering(false);
    EXPECT_EQ(rig.listener.status(), "Playing: Radio One");
}

TEST(Playfile, StopsEveryEngineBeforeChoosing)
{
    TCoreRig rig;
    rig.box.shown = true;
    rig.remote.isrunning = true;
    rig.remote.state = TRemoteStatus::playing;
    rig.core->playfile(rig.addstation("S", "http://r.example/live"));
    // Every engine is stopped and the remote player left (by playMediaPlayer) before the first
    // engine plays.
    EXPECT_THAT(withoutstops(rig.log), ElementsAre("media.play http://r.example/live"));
    EXPECT_EQ(rig.log.back(), "media.play http://r.example/live");
    EXPECT_EQ(stopsof(rig.log), (std::set<std::string>{"media.close", "real.stop", "remote.stop", "remote.close"}));
    EXPECT_FALSE(rig.box.shown);
}

struct TBlankCase {
    const char* streamurl;
};
class BlankStreamUrl : public ::testing::TestWithParam<TBlankCase> {};

TEST_P(BlankStreamUrl, ShowsTheMessageAndStopsNothing)
{
    TCoreRig rig;
    const int index = rig.addstation("S", GetParam().streamurl);
    rig.core->playfile(index);
    rig.core->PlayinWindowsMediaPlayer1Click(index);
    EXPECT_THAT(rig.log, ElementsAre("message No stream URL to play", "message No stream URL to play"));
    EXPECT_TRUE(rig.listener.statuses.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, BlankStreamUrl,
                         ::testing::Values(TBlankCase{""}, TBlankCase{"   "}, TBlankCase{" \t\r\n "}));

TEST(Playfile, IgnoredWithoutRowsOrOutsideTheTable)
{
    TCoreRig rig;
    const int index = rig.addstation("S", "http://r.example/live");
    rig.core->playfile(0);
    rig.core->playfile(index + 1);
    // The list shows TV while the station is radio: no rows, so a menu's choice plays nothing.
    rig.filters.showradio = false;
    rig.list.filllist(rig.table, rig.filters);
    rig.core->playfile(index);
    EXPECT_TRUE(rig.log.empty());

    TCoreRig empty;
    empty.core->playfile(1);
    EXPECT_TRUE(empty.log.empty());
}

TEST(Playfile, ATvStationPlaysInTheSecondEngine)
{
    TCoreRig rig;
    rig.filters.showradio = false;
    rig.core->playfile(rig.addstation("TV", "http://r.example/a.rm", false, true));
    ASSERT_FALSE(rig.log.empty());
    EXPECT_EQ(rig.log.back(), "real.play http://r.example/a.rm");
    EXPECT_TRUE(rig.real.visible);
    EXPECT_FALSE(rig.media.visible);
}

struct TTypedCase {
    const char* address;
    TCoreRig::TEngines installed;
    std::string outcome;
};
class TypedAddress : public ::testing::TestWithParam<TTypedCase> {};

TEST_P(TypedAddress, GoesToTheEngineOfItsAddress)
{
    TCoreRig rig(GetParam().installed);
    rig.core->playaddress(GetParam().address);
    EXPECT_EQ(rig.log.back(), GetParam().outcome);
    EXPECT_EQ(rig.core->playingname(), "");
    EXPECT_FALSE(rig.panel.shown) << "a typed address leaves the panel as it is";
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypedAddress,
    ::testing::Values(TTypedCase{"http://r.example/a.pls", rwm, "remote.start http://r.example/a.pls"},
                      TTypedCase{"http://r.example/a.m3u", rwm, "remote.start http://r.example/a.m3u"},
                      TTypedCase{"http://r.example/a.pls", rm, "real.play http://r.example/a.pls"},
                      TTypedCase{"/home/me/song.mp3", rwm, "media.play /home/me/song.mp3"},
                      TTypedCase{"http://r.example/a.ram", wm, "message RealPlayer not present"}));

TEST(TypedAddress, PlayingShowsThePrefixAlone)
{
    TCoreRig rig;
    rig.core->playfile(rig.addstation("Named", "http://r.example/live"));
    rig.core->playaddress("http://typed.example/live");
    EXPECT_EQ(rig.listener.status(), "Connecting");
    rig.media.onbuffering(false);
    EXPECT_EQ(rig.listener.status(), "Playing: ");
}

TEST(StopStep, LeavesAPausedRemotePlayerAndTheStatusLine)
{
    TCoreRig rig;
    rig.box.shown = true;
    rig.remote.isrunning = true;
    rig.remote.state = TRemoteStatus::paused;
    rig.core->stopClick();
    EXPECT_THAT(rig.log, ElementsAre("media.close", "real.stop"));
    EXPECT_TRUE(rig.listener.statuses.empty());
}

TEST(StopStep, StopsAPlayingRemotePlayerOnlyWhenItsBoxShows)
{
    TCoreRig rig;
    rig.remote.isrunning = true;
    rig.remote.state = TRemoteStatus::playing;
    rig.core->stopClick();
    EXPECT_THAT(rig.log, Not(Contains("remote.stop")));
    rig.box.shown = true;
    rig.core->stopClick();
    EXPECT_THAT(rig.log, Contains("remote.stop"));
}

TEST(PlayInFirstEngine, PlaysThePlaylistsFirstEntryInTheFirstEngine)
{
    TCoreRig rig;
    rig.panel.shown = false;
    rig.core->PlayinWindowsMediaPlayer1Click(rig.addstation("Pls", "http://r.example/a.pls"));
    EXPECT_THAT(withoutstops(rig.log),
                ElementsAre("busy", "get http://r.example/a.pls", "idle", std::string("media.play ") + firstentry));
    EXPECT_EQ(rig.log.back(), std::string("media.play ") + firstentry);
    EXPECT_EQ(stopsof(rig.log), (std::set<std::string>{"media.close", "real.stop"}));
    EXPECT_TRUE(rig.panel.shown);
    EXPECT_EQ(rig.core->playingname(), "Pls");
    EXPECT_THAT(rig.listener.statuses, ElementsAre("Connecting", "Loading .pls file . . .", ""));
}
}
