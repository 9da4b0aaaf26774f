/*
 * Checks what the status line says while a station plays, stops, ends, fails or drops, and when
 * the player core connects again by itself. The tests drive a rig of fakes: they ask the core to
 * play, report buffering and end events as an engine would, fire the retry timer by hand, then
 * compare statuses, timer waits and the log of engine calls. Whether an end leads to another try
 * depends on what was reported before it, so the order of events matters. Playlist addresses need
 * one more step, a download that completes before the engine gets a stream.
 */
#include "player/catalogue/playlistfile.h"
#include "tests/player/playback/corerig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {
// A lost stream arrives with no message, code 0 and the last flag false; with that flag true the
// same values mean the file played to its end.
const EngineEnd dropped{"", 0, false};

// A station in the first engine that plays.
struct PlayingMedia : ::testing::Test {
    void SetUp() override
    {
        rig.core->playStation(rig.addStation("Jazz FM", "http://jazz.test/live"));
        rig.mpv.buffering(bufferingUnknown);
        // Sound has to run once: an end after this may be retried, while an end during the first
        // connection is shown at once.
        rig.mpv.buffering(playbackRuns);
        // History up to here is dropped, and the log position remembered, so a test sees only what
        // its own events cause.
        rig.listener.statuses.clear();
        start = rig.log.size();
    }

    TCoreRig rig;
    std::size_t start = 0;
};

TEST_F(PlayingMedia, StopSaysStopped)
{
    rig.core->stopPlayback();
    EXPECT_EQ(rig.listener.status(), "Stopped");
}

TEST_F(PlayingMedia, AFilesEndSaysFinishedAndNothingFollows)
{
    rig.mpv.end({"", 0, true});
    EXPECT_THAT(rig.listener.statuses, ElementsAre("Finished"));
    EXPECT_FALSE(rig.retrytimer.running);
}

// A 404 is final even though the station was already playing: no retry is armed.
TEST_F(PlayingMedia, ARefusedAddressShowsTheEnginesReason)
{
    rig.mpv.end({"HTTP error 404 Not Found", 404, false});
    EXPECT_THAT(rig.listener.statuses, ElementsAre("Error: HTTP error 404 Not Found"));
    EXPECT_FALSE(rig.retrytimer.running);
}

TEST_F(PlayingMedia, ADroppedStreamConnectsAgainAndPlaysOn)
{
    rig.mpv.end(dropped);
    EXPECT_THAT(rig.listener.statuses, ElementsAre("Reconnecting\u2026"));
    // The drop only arms the timer, with 1000 ms; the engine is not asked again until it fires.
    ASSERT_THAT(rig.retrytimer.waits, ElementsAre(1000));
    EXPECT_TRUE(rig.since(start).empty());

    rig.retrytimer.fire();
    EXPECT_THAT(rig.since(start), ElementsAre("mpv.play http://jazz.test/live"));
    // Still connecting: the line keeps saying so until sound runs.
    rig.mpv.buffering(bufferingUnknown);
    rig.mpv.end({"Connection refused", 0, false});
    EXPECT_THAT(rig.retrytimer.waits, ElementsAre(1000, 2000));
    rig.retrytimer.fire();
    rig.mpv.buffering(bufferingUnknown);
    rig.mpv.buffering(playbackRuns);
    // The second entry comes from the refused retry, which also doubled the wait to 2000 ms.
    // Buffering during a retry adds no status.
    EXPECT_THAT(rig.listener.statuses, ElementsAre("Reconnecting\u2026", "Reconnecting\u2026", "Playing: Jazz FM"));
    EXPECT_EQ(rig.core->nowPlaying().station, "Jazz FM");
}

TEST_F(PlayingMedia, AfterTenMinutesOfTriesTheErrorIsShown)
{
    rig.mpv.end(dropped);
    for (int tries = 0; tries < 100 && rig.retrytimer.running; ++tries) {
        // The clock is moved by the wait last asked for, turned from milliseconds into seconds, so
        // the tries use up the allowed time. The bound of 100 keeps the loop finite if the core
        // never gave up.
        rig.clock.advanceseconds(rig.retrytimer.waits.back() / 1000.0);
        rig.retrytimer.fire();
        rig.mpv.end({"Connection refused", 0, false});
    }
    EXPECT_FALSE(rig.retrytimer.running);
    // The text comes from the last refused try, as the drop itself carried no message.
    EXPECT_EQ(rig.listener.status(), "Error: Connection refused");
}

TEST_F(PlayingMedia, StopOrAnotherStationEndsTheWaitForGood)
{
    rig.mpv.end(dropped);
    ASSERT_TRUE(rig.retrytimer.running);
    rig.core->stopPlayback();
    EXPECT_FALSE(rig.retrytimer.running);
    rig.retrytimer.fire();  // a timeout already on its way
    EXPECT_THAT(rig.since(start), ElementsAre("mpv.stop", "gstreamer.stop"));
    EXPECT_EQ(rig.listener.status(), "Stopped");

    rig.core->playStation(rig.addStation("Rock", "http://rock.test/live"));
    rig.mpv.buffering(playbackRuns);
    rig.mpv.end(dropped);
    rig.core->playStation(rig.addStation("Blues", "http://blues.test/live"));
    // This timeout was armed for Rock. Blues must stay in its first connection, so the status
    // remains "Connecting".
    rig.retrytimer.fire();
    EXPECT_EQ(rig.log.back(), "mpv.play http://blues.test/live");
    EXPECT_EQ(rig.listener.status(), "Connecting");
}

TEST(TruthfulStatus, AFirstConnectionThatFailsShowsWhyAtOnce)
{
    TCoreRig rig;
    rig.core->playStation(rig.addStation("Typo", "http://typo.test/live"));
    rig.mpv.buffering(bufferingUnknown);
    rig.mpv.end({"Connection refused", 0, false});
    // The history is not cleared here, so it begins with "Stopped". The same refusal is retried in
    // the tests above, where sound had run before.
    EXPECT_THAT(rig.listener.statuses, ElementsAre("Stopped", "Connecting", "Buffering", "Error: Connection refused"));
    EXPECT_FALSE(rig.retrytimer.running);
}

TEST(TruthfulStatus, AnEngineThatWasReplacedIsNotListenedTo)
{
    TCoreRig rig;
    rig.core->playStation(rig.addStation("Jazz FM", "http://jazz.test/live"));
    rig.mpv.buffering(playbackRuns);
    // This address goes to the second engine, so the end that follows comes from one no longer in
    // use.
    rig.core->playStation(rig.addStation("Real", "http://real.test/a.rm"));
    rig.mpv.end(dropped);
    EXPECT_FALSE(rig.retrytimer.running);
    EXPECT_EQ(rig.listener.status(), "Connecting");
}

TEST(TruthfulStatus, TheSecondEngineConnectsAgainToo)
{
    TCoreRig rig;
    rig.core->playStation(rig.addStation("Real", "http://real.test/a.rm"));
    rig.gstreamer.buffering(100);
    rig.gstreamer.end({"Could not read from resource", 0, false});
    EXPECT_EQ(rig.listener.status(), "Reconnecting\u2026");
    const std::size_t start = rig.log.size();
    rig.retrytimer.fire();
    // This engine reports a percentage: 40 keeps the reconnecting line, and only 100 counts as
    // playing.
    rig.gstreamer.buffering(40);
    EXPECT_THAT(rig.since(start), ElementsAre("gstreamer.play http://real.test/a.rm"));
    EXPECT_EQ(rig.listener.status(), "Reconnecting\u2026");
    rig.gstreamer.buffering(100);
    EXPECT_EQ(rig.listener.status(), "Playing: Real");
}

// The second engine is handed the stream a playlist names; what cannot be played is said so.
TEST(TruthfulStatus, PlaylistsForTheSecondEngineAreResolvedFirst)
{
    struct TCase {
        const char* what;
        HttpResult answer;
        std::string played;  // the engine's log line, or the status line
    };
    const TCase cases[] = {
        {"a PLS", {true, "[Playlist]\r\nfile1=http://s.test/live\r\n", {}}, "gstreamer.play http://s.test/live"},
        {"an ASX",
         {true, "<ASX><Entry><Ref href=http://s.test/asx></Entry></ASX>", {}},
         "gstreamer.play http://s.test/asx"},
        {"a failed download", {false, {}, "Connection refused"}, "Error: Connection refused"},
        {"local files only",
         {true, "[playlist]\nFile1=file:///etc/passwd\n", {}},
         "Error: " + std::string(noStreamsMessage)},
        {"binary junk", {true, std::string("\x01\x02\xFF", 3), {}}, "Error: " + std::string(notAPlaylistMessage)},
    };
    for (const TCase& c : cases) {
        TCoreRig rig;
        // The answer is queued before the station is played, and completeAll() then delivers it to
        // the waiting download.
        rig.http.results.push_back(c.answer);
        rig.core->playStation(rig.addStation("Listed", "http://list.test/station.pls"));
        rig.http.completeAll();
        // A case that reaches the engine is judged by the last log line, any other by the status
        // line.
        const std::string outcome =
            rig.log.back().starts_with("gstreamer.play") ? rig.log.back() : rig.listener.status();
        EXPECT_EQ(outcome, c.played) << c.what;
        EXPECT_FALSE(rig.retrytimer.running) << c.what;
    }
}
}  // namespace
