// Engines that are loaded after the window shows: what is asked for meanwhile waits for them, and
// an engine that does not come is missing with its usual notices and messages.
#include "tests/player/playback/corerig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {
// A core made before its engines, as the window makes it when they load later.
struct TLateRig : TCoreRig {
    TLateRig()
    {
        core = std::make_unique<PlayerCore>(ports(), EngineSet{}, table, list);
        core->addListener(listener);
        box.shown = true;
        core->awaitEngines();
        core->detectRemotePlayer();
    }

    // The engines arrive (each one only if it could be made) and start as the window starts them.
    void arrive(bool withmpv = true, bool withgstreamer = true, bool withmpris = true)
    {
        core->enginesArrived(engines(withmpv, withgstreamer, withmpris));
        core->detectRemotePlayer();
        SilencedNotices silenced;
        core->startEngines(silenced);
        core->playWaiting();
    }
};

TEST(LateEngines, UntilTheyArriveNothingIsPresentAndNoRemotePlayerShows)
{
    TLateRig rig;
    EXPECT_FALSE(rig.core->enginesReady());
    EXPECT_FALSE(rig.core->enginePresent("mpv"));
    EXPECT_FALSE(rig.core->enginePresent("gstreamer"));
    EXPECT_FALSE(rig.core->remotePlayerInstalled());
    EXPECT_FALSE(rig.box.shown);
    EXPECT_THAT(rig.log, IsEmpty());
}

TEST(LateEngines, AStationAskedForMeanwhilePlaysOnceTheyAreIn)
{
    TLateRig rig;
    int asked = 0;
    rig.core->onWaiting = [&asked] { ++asked; };
    const int index = rig.addStation("Tone Radio", "http://a.example/tone.mp3");
    rig.core->playStation(index);
    EXPECT_THAT(rig.log, IsEmpty());
    EXPECT_EQ(asked, 1);

    rig.arrive();
    EXPECT_TRUE(rig.core->enginesReady());
    EXPECT_THAT(rig.log, Contains("mpv.play http://a.example/tone.mp3"));
    EXPECT_EQ(rig.listener.status(), "Connecting");
    rig.mpv.onBuffering(playbackRuns);
    EXPECT_EQ(rig.listener.status(), "Playing: Tone Radio");
}

// Each kind of request waits; the last one asked for is the one that plays.
TEST(LateEngines, OnlyTheLastRequestPlays)
{
    TLateRig rig;
    const int first = rig.addStation("First", "http://a.example/first.mp3");
    const int second = rig.addStation("Second", "http://a.example/second.pls");
    rig.core->playStation(first);
    rig.core->playAddress("http://typed.example/live.ram");
    rig.core->playFirstPlaylistEntry(second);

    rig.arrive();
    rig.http.completeAll();
    EXPECT_THAT(rig.log, Contains("get http://a.example/second.pls"));
    EXPECT_THAT(rig.log, Contains("mpv.play http://first.example/stream.mp3"));
    EXPECT_THAT(rig.log, Not(Contains("mpv.play http://a.example/first.mp3")));
    EXPECT_THAT(rig.log, Not(Contains("gstreamer.play http://typed.example/live.ram")));
}

// A station asked for once the engines are in, before what waited was played (the engines'
// notices are answered in between), plays instead of it.
TEST(LateEngines, ARequestWithTheEnginesInSupersedesWhatWaits)
{
    TLateRig rig;
    rig.core->playStation(rig.addStation("Old", "http://a.example/old.mp3"));
    rig.core->enginesArrived(rig.engines(true, true, true));
    rig.core->playAddress("http://a.example/new.mp3");
    rig.core->playWaiting();
    EXPECT_THAT(rig.log, Contains("mpv.play http://a.example/new.mp3"));
    EXPECT_THAT(rig.log, Not(Contains("mpv.play http://a.example/old.mp3")));
}

TEST(LateEngines, TheStopStepDropsWhatWaits)
{
    TLateRig rig;
    rig.core->playStation(rig.addStation("Tone Radio", "http://a.example/tone.mp3"));
    rig.core->stopPlayback();
    rig.arrive();
    EXPECT_THAT(rig.log, IsEmpty());
}

TEST(LateEngines, AfterTheShutDownTheyAreNotTaken)
{
    TLateRig rig;
    rig.core->playStation(rig.addStation("Tone Radio", "http://a.example/tone.mp3"));
    rig.core->shutdown();
    const std::size_t start = rig.log.size();
    rig.core->enginesArrived(rig.engines(true, true, true));
    rig.core->playWaiting();
    EXPECT_FALSE(rig.core->enginesReady());
    EXPECT_FALSE(rig.core->enginePresent("mpv"));
    EXPECT_THAT(rig.since(start), IsEmpty());
}

// A module that cannot be loaded is an engine that is not installed: its notice at the start,
// and its message when a station needs it; the other engines work.
TEST(LateEngines, AMissingFirstEngineGivesItsNoticeAndMessage)
{
    TLateRig rig;
    const int index = rig.addStation("Tone Radio", "http://a.example/tone.mp3");
    rig.core->playStation(index);
    rig.arrive(false, true, true);
    EXPECT_EQ(rig.log.front(), "notice This program requires the built-in player (libmpv)");
    EXPECT_EQ(rig.log.back(), "message The built-in player (libmpv) is not present");
    EXPECT_TRUE(rig.gstreamer.visible);

    rig.core->playStation(rig.addStation("Real Tone", "http://a.example/tone.ra"));
    EXPECT_THAT(rig.log, Contains("gstreamer.play http://a.example/tone.ra"));
}

TEST(LateEngines, AMissingSecondEngineGivesItsNotice)
{
    TLateRig rig;
    rig.core->playAddress("http://a.example/tone.ra");
    rig.arrive(true, false, true);
    EXPECT_THAT(rig.log,
                ElementsAre("notice This program requires the GStreamer player +link",
                            "message The GStreamer player is not present"));
}

// Without the remote player's module, its playlists fall back to the embedded engines.
TEST(LateEngines, AMissingRemotePlayerIsNotInstalled)
{
    TLateRig rig;
    rig.core->playStation(rig.addStation("List", "http://a.example/list.m3u", true));
    rig.arrive(true, true, false);
    rig.http.completeAll();
    EXPECT_FALSE(rig.core->remotePlayerInstalled());
    // The first engine is given the stream the playlist names.
    EXPECT_THAT(rig.log, Contains("get http://a.example/list.m3u"));
    EXPECT_THAT(rig.log, Contains("mpv.play http://first.example/stream.mp3"));
    EXPECT_THAT(rig.log, Not(Contains("mpris.play http://a.example/list.m3u")));
}

TEST(LateEngines, ARemotePlayerThatArrivesTakesPlaylists)
{
    TLateRig rig;
    rig.core->playStation(rig.addStation("List", "http://a.example/list.m3u", true));
    rig.arrive();
    EXPECT_TRUE(rig.core->remotePlayerInstalled());
    EXPECT_THAT(rig.log, Contains("mpris.play http://a.example/list.m3u"));
    EXPECT_TRUE(rig.box.shown);
}
}  // namespace
