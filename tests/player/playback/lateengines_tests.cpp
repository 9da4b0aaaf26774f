// Engines that are loaded after the window shows: what is asked for meanwhile waits for them, and
// an engine that does not come is missing with its usual notices and messages.
#include "player/playback/noremoteplayer.h"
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
        core = std::make_unique<TPlayerCore>(TPlayerCorePorts{nullptr, nullptr, noremote, notices, box, panel, watime,
                                                              downloads},
                                             table, list);
        core->addlistener(listener);
        box.shown = true;
        core->awaitengines();
        core->detectwinamp();
    }
    // The core refers to the stand-in, which goes first.
    ~TLateRig() { core.reset(); }

    // The engines arrive (each one only if it could be made) and start as the window starts them.
    void arrive(bool withmedia = true, bool withreal = true, bool withremote = true)
    {
        remote.isinstalled = withremote;
        core->enginesarrived(withmedia ? &media : nullptr, withreal ? &real : nullptr,
                             withremote ? static_cast<IRemotePlayer&>(remote) : noremote);
        core->detectwinamp();
        TNoticeSettings silenced;
        core->startengines(silenced);
        core->playwaiting();
    }

    TNoRemotePlayer noremote;
};

TEST(LateEngines, UntilTheyArriveNothingIsPresentAndNoRemotePlayerShows)
{
    TLateRig rig;
    EXPECT_FALSE(rig.core->enginesready());
    EXPECT_FALSE(rig.core->mppresent());
    EXPECT_FALSE(rig.core->rapresent());
    EXPECT_FALSE(rig.core->wainstalled());
    EXPECT_FALSE(rig.box.shown);
    EXPECT_THAT(rig.log, IsEmpty());
}

TEST(LateEngines, AStationAskedForMeanwhilePlaysOnceTheyAreIn)
{
    TLateRig rig;
    int asked = 0;
    rig.core->onwaiting = [&asked] { ++asked; };
    const int index = rig.addstation("Tone Radio", "http://a.example/tone.mp3");
    rig.core->playfile(index);
    EXPECT_THAT(rig.log, IsEmpty());
    EXPECT_EQ(asked, 1);

    rig.arrive();
    EXPECT_TRUE(rig.core->enginesready());
    EXPECT_THAT(rig.log, Contains("media.play http://a.example/tone.mp3"));
    EXPECT_EQ(rig.listener.status(), "Connecting");
    rig.media.onbuffering(false);
    EXPECT_EQ(rig.listener.status(), "Playing: Tone Radio");
}

// Each kind of request waits; the last one asked for is the one that plays.
TEST(LateEngines, OnlyTheLastRequestPlays)
{
    TLateRig rig;
    const int first = rig.addstation("First", "http://a.example/first.mp3");
    const int second = rig.addstation("Second", "http://a.example/second.pls");
    rig.core->playfile(first);
    rig.core->playaddress("http://typed.example/live.ram");
    rig.core->PlayinWindowsMediaPlayer1Click(second);

    rig.arrive();
    EXPECT_THAT(rig.log, Contains("get http://a.example/second.pls"));
    EXPECT_THAT(rig.log, Contains("media.play http://first.example/stream.mp3"));
    EXPECT_THAT(rig.log, Not(Contains("media.play http://a.example/first.mp3")));
    EXPECT_THAT(rig.log, Not(Contains("real.play http://typed.example/live.ram")));
}

// A station asked for once the engines are in, before what waited was played (the engines'
// notices are answered in between), plays instead of it.
TEST(LateEngines, ARequestWithTheEnginesInSupersedesWhatWaits)
{
    TLateRig rig;
    rig.core->playfile(rig.addstation("Old", "http://a.example/old.mp3"));
    rig.core->enginesarrived(&rig.media, &rig.real, rig.remote);
    rig.core->playaddress("http://a.example/new.mp3");
    rig.core->playwaiting();
    EXPECT_THAT(rig.log, Contains("media.play http://a.example/new.mp3"));
    EXPECT_THAT(rig.log, Not(Contains("media.play http://a.example/old.mp3")));
}

TEST(LateEngines, TheStopStepDropsWhatWaits)
{
    TLateRig rig;
    rig.core->playfile(rig.addstation("Tone Radio", "http://a.example/tone.mp3"));
    rig.core->stopClick();
    rig.arrive();
    EXPECT_THAT(rig.log, IsEmpty());
}

TEST(LateEngines, AfterTheShutDownTheyAreNotTaken)
{
    TLateRig rig;
    rig.core->playfile(rig.addstation("Tone Radio", "http://a.example/tone.mp3"));
    rig.core->shutdown();
    const std::size_t start = rig.log.size();
    rig.core->enginesarrived(&rig.media, &rig.real, rig.remote);
    rig.core->playwaiting();
    EXPECT_FALSE(rig.core->enginesready());
    EXPECT_FALSE(rig.core->mppresent());
    EXPECT_THAT(rig.since(start), IsEmpty());
}

// A module that cannot be loaded is an engine that is not installed: its notice at the start,
// and its message when a station needs it; the other engines work.
TEST(LateEngines, AMissingFirstEngineGivesItsNoticeAndMessage)
{
    TLateRig rig;
    const int index = rig.addstation("Tone Radio", "http://a.example/tone.mp3");
    rig.core->playfile(index);
    rig.arrive(false, true, true);
    EXPECT_EQ(rig.log.front(), "notice This program requires Windows Media Player");
    EXPECT_EQ(rig.log.back(), "message Windows Media Player not present");
    EXPECT_TRUE(rig.real.visible);

    rig.core->playfile(rig.addstation("Real Tone", "http://a.example/tone.ra"));
    EXPECT_THAT(rig.log, Contains("real.play http://a.example/tone.ra"));
}

TEST(LateEngines, AMissingSecondEngineGivesItsNotice)
{
    TLateRig rig;
    rig.core->playaddress("http://a.example/tone.ra");
    rig.arrive(true, false, true);
    EXPECT_THAT(rig.log,
                ElementsAre("notice This program requires that RealPlayer is installed +link",
                            "message RealPlayer not present"));
}

// Without the remote player's module, its playlists fall back to the embedded engines.
TEST(LateEngines, AMissingRemotePlayerIsNotInstalled)
{
    TLateRig rig;
    rig.core->playfile(rig.addstation("List", "http://a.example/list.m3u", true));
    rig.arrive(true, true, false);
    EXPECT_FALSE(rig.core->wainstalled());
    EXPECT_THAT(rig.log, Contains("media.play http://a.example/list.m3u"));
    EXPECT_THAT(rig.log, Not(Contains("remote.start http://a.example/list.m3u")));
}

TEST(LateEngines, ARemotePlayerThatArrivesTakesPlaylists)
{
    TLateRig rig;
    rig.core->playfile(rig.addstation("List", "http://a.example/list.m3u", true));
    rig.arrive();
    EXPECT_TRUE(rig.core->wainstalled());
    EXPECT_THAT(rig.log, Contains("remote.start http://a.example/list.m3u"));
    EXPECT_TRUE(rig.box.shown);
}
}  // namespace
