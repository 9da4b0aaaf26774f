#include "player/catalogue/playlistfile.h"
#include "tests/player/playback/corerig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {
const TEngineEnd dropped{"", 0, false};

// A station in the first engine that plays.
struct PlayingMedia : ::testing::Test {
    void SetUp() override
    {
        rig.core->playfile(rig.addstation("Jazz FM", "http://jazz.test/live"));
        rig.media.buffering(true);
        rig.media.buffering(false);
        rig.listener.statuses.clear();
        start = rig.log.size();
    }

    TCoreRig rig;
    std::size_t start = 0;
};

TEST_F(PlayingMedia, StopSaysStopped)
{
    rig.core->stopClick();
    EXPECT_EQ(rig.listener.status(), "Stopped");
}

TEST_F(PlayingMedia, AFilesEndSaysFinishedAndNothingFollows)
{
    rig.media.end({"", 0, true});
    EXPECT_THAT(rig.listener.statuses, ElementsAre("Finished"));
    EXPECT_FALSE(rig.retrytimer.running);
}

TEST_F(PlayingMedia, ARefusedAddressShowsTheEnginesReason)
{
    rig.media.end({"HTTP error 404 Not Found", 404, false});
    EXPECT_THAT(rig.listener.statuses, ElementsAre("Error: HTTP error 404 Not Found"));
    EXPECT_FALSE(rig.retrytimer.running);
}

TEST_F(PlayingMedia, ADroppedStreamConnectsAgainAndPlaysOn)
{
    rig.media.end(dropped);
    EXPECT_THAT(rig.listener.statuses, ElementsAre("Reconnecting\u2026"));
    ASSERT_THAT(rig.retrytimer.waits, ElementsAre(1000));
    EXPECT_TRUE(rig.since(start).empty());

    rig.retrytimer.fire();
    EXPECT_THAT(rig.since(start), ElementsAre("media.play http://jazz.test/live"));
    // Still connecting: the line keeps saying so until sound runs.
    rig.media.buffering(true);
    rig.media.end({"Connection refused", 0, false});
    EXPECT_THAT(rig.retrytimer.waits, ElementsAre(1000, 2000));
    rig.retrytimer.fire();
    rig.media.buffering(true);
    rig.media.buffering(false);
    EXPECT_THAT(rig.listener.statuses, ElementsAre("Reconnecting\u2026", "Reconnecting\u2026", "Playing: Jazz FM"));
    EXPECT_EQ(rig.core->nowplaying().station, "Jazz FM");
}

TEST_F(PlayingMedia, AfterTenMinutesOfTriesTheErrorIsShown)
{
    rig.media.end(dropped);
    for (int tries = 0; tries < 100 && rig.retrytimer.running; ++tries) {
        rig.clock.advanceseconds(rig.retrytimer.waits.back() / 1000.0);
        rig.retrytimer.fire();
        rig.media.end({"Connection refused", 0, false});
    }
    EXPECT_FALSE(rig.retrytimer.running);
    EXPECT_EQ(rig.listener.status(), "Error: Connection refused");
}

TEST_F(PlayingMedia, StopOrAnotherStationEndsTheWaitForGood)
{
    rig.media.end(dropped);
    ASSERT_TRUE(rig.retrytimer.running);
    rig.core->stopClick();
    EXPECT_FALSE(rig.retrytimer.running);
    rig.retrytimer.fire();  // a timeout already on its way
    EXPECT_THAT(rig.since(start), ElementsAre("media.close", "real.stop"));
    EXPECT_EQ(rig.listener.status(), "Stopped");

    rig.core->playfile(rig.addstation("Rock", "http://rock.test/live"));
    rig.media.buffering(false);
    rig.media.end(dropped);
    rig.core->playfile(rig.addstation("Blues", "http://blues.test/live"));
    rig.retrytimer.fire();
    EXPECT_EQ(rig.log.back(), "media.play http://blues.test/live");
    EXPECT_EQ(rig.listener.status(), "Connecting");
}

TEST(TruthfulStatus, AFirstConnectionThatFailsShowsWhyAtOnce)
{
    TCoreRig rig;
    rig.core->playfile(rig.addstation("Typo", "http://typo.test/live"));
    rig.media.buffering(true);
    rig.media.end({"Connection refused", 0, false});
    EXPECT_THAT(rig.listener.statuses, ElementsAre("Stopped", "Connecting", "Buffering", "Error: Connection refused"));
    EXPECT_FALSE(rig.retrytimer.running);
}

TEST(TruthfulStatus, AnEngineThatWasReplacedIsNotListenedTo)
{
    TCoreRig rig;
    rig.core->playfile(rig.addstation("Jazz FM", "http://jazz.test/live"));
    rig.media.buffering(false);
    rig.core->playfile(rig.addstation("Real", "http://real.test/a.rm"));
    rig.media.end(dropped);
    EXPECT_FALSE(rig.retrytimer.running);
    EXPECT_EQ(rig.listener.status(), "Connecting");
}

TEST(TruthfulStatus, TheSecondEngineConnectsAgainToo)
{
    TCoreRig rig;
    rig.core->playfile(rig.addstation("Real", "http://real.test/a.rm"));
    rig.real.buffering(100);
    rig.real.end({"Could not read from resource", 0, false});
    EXPECT_EQ(rig.listener.status(), "Reconnecting\u2026");
    const std::size_t start = rig.log.size();
    rig.retrytimer.fire();
    rig.real.buffering(40);
    EXPECT_THAT(rig.since(start), ElementsAre("real.play http://real.test/a.rm"));
    EXPECT_EQ(rig.listener.status(), "Reconnecting\u2026");
    rig.real.buffering(100);
    EXPECT_EQ(rig.listener.status(), "Playing: Real");
}

// The second engine is handed the stream a playlist names; what cannot be played is said so.
TEST(TruthfulStatus, PlaylistsForTheSecondEngineAreResolvedFirst)
{
    struct TCase {
        const char* what;
        THttpResult answer;
        std::string played;  // the engine's log line, or the status line
    };
    const TCase cases[] = {
        {"a PLS", {true, "[Playlist]\r\nfile1=http://s.test/live\r\n", {}}, "real.play http://s.test/live"},
        {"an ASX", {true, "<ASX><Entry><Ref href=http://s.test/asx></Entry></ASX>", {}}, "real.play http://s.test/asx"},
        {"a failed download", {false, {}, "Connection refused"}, "Error: Connection refused"},
        {"local files only",
         {true, "[playlist]\nFile1=file:///etc/passwd\n", {}},
         "Error: " + std::string(msgnostreams)},
        {"binary junk", {true, std::string("\x01\x02\xFF", 3), {}}, "Error: " + std::string(msgnotaplaylist)},
    };
    for (const TCase& c : cases) {
        TCoreRig rig;
        rig.http.results.push_back(c.answer);
        rig.core->playfile(rig.addstation("Listed", "http://list.test/station.pls"));
        const std::string outcome = rig.log.back().starts_with("real.play") ? rig.log.back() : rig.listener.status();
        EXPECT_EQ(outcome, c.played) << c.what;
        EXPECT_FALSE(rig.retrytimer.running) << c.what;
    }
}
}  // namespace
