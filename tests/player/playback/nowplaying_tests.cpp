#include "player/playback/nowplayinglisteners.h"
#include "tests/player/playback/corerig.h"
#include "tests/support/fakenowplayinglistener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using ::testing::ElementsAre;

namespace {

// A listener that runs a step of its own each time it is told.
struct TActingListener final : INowPlayingListener {
    std::function<void()> act;
    int calls = 0;
    void nowplayingchanged(const TNowPlaying&, const TNowPlayingChanges&) override
    {
        ++calls;
        if (act)
            act();
    }
};

TEST(NowPlayingListeners, EachIsToldOnceUntilRemoved)
{
    TNowPlayingListeners listeners;
    TFakeNowPlayingListener first;
    TFakeNowPlayingListener second;
    listeners.add(first);
    listeners.add(second);
    listeners.add(first);
    listeners.notify({}, {.status = true});
    listeners.remove(first);
    listeners.notify({}, {.status = true});
    EXPECT_EQ(first.seen.size(), 1U);
    EXPECT_EQ(second.seen.size(), 2U);
    listeners.remove(first);  // not there any more: nothing happens
}

TEST(NowPlayingListeners, ChangesToTheListWhileTellingAreSafe)
{
    TNowPlayingListeners listeners;
    TActingListener remover;
    TFakeNowPlayingListener removed;
    TFakeNowPlayingListener added;
    remover.act = [&] {
        listeners.remove(remover);
        listeners.remove(removed);
        listeners.add(added);
    };
    listeners.add(remover);
    listeners.add(removed);
    listeners.notify({}, {.status = true});
    EXPECT_EQ(remover.calls, 1);
    EXPECT_TRUE(removed.seen.empty()) << "removed before its turn";
    EXPECT_TRUE(added.seen.empty()) << "added after the change began";
    listeners.notify({}, {.status = true});
    EXPECT_EQ(remover.calls, 1);
    EXPECT_EQ(added.seen.size(), 1U);
}

TEST(NowPlaying, AStationInAnEmbeddedEngineIsKnownWithItsEngineAndVolume)
{
    for (const bool real : {false, true}) {
        TCoreRig rig;
        rig.media.vol = 40;
        rig.real.vol = 97;
        rig.core->playfile(rig.addstation("Jazz FM", real ? "http://a.example/x.ram" : "http://a.example/x.mp3"));
        const TNowPlaying& now = rig.core->nowplaying();
        EXPECT_EQ(now.station, "Jazz FM") << real;
        EXPECT_EQ(now.engine, real ? TPlaybackEngine::real : TPlaybackEngine::media) << real;
        EXPECT_EQ(now.volume, real ? 97 : 95) << real;
        EXPECT_EQ(now.status, "Connecting") << real;
        EXPECT_EQ(rig.listener.last().engine, now.engine) << real;
        EXPECT_EQ(rig.listener.last().volume, now.volume) << real;
    }
}

TEST(NowPlaying, EveryStatusReachesEachListenerAlsoWhenRepeated)
{
    TCoreRig rig;
    TFakeNowPlayingListener second;
    rig.core->addlistener(second);
    rig.core->playfile(rig.addstation("Jazz FM", "http://a.example/x.mp3"));
    rig.media.onbuffering(true);
    rig.media.onbuffering(false);
    rig.media.onbuffering(false);
    const auto statuses = ElementsAre("Stopped", "Connecting", "Buffering", "Playing: Jazz FM", "Playing: Jazz FM");
    EXPECT_THAT(rig.listener.statuses, statuses);
    EXPECT_THAT(second.statuses, statuses);
    rig.core->removelistener(second);
    rig.media.onbuffering(true);
    EXPECT_EQ(second.statuses.size(), 5U);
    EXPECT_EQ(rig.listener.status(), "Buffering");
}

TEST(NowPlaying, ATypedAddressHasNoStationName)
{
    TCoreRig rig;
    rig.core->playfile(rig.addstation("Jazz FM", "http://a.example/x.mp3"));
    rig.core->playaddress("http://b.example/live");
    EXPECT_EQ(rig.core->nowplaying().station, "");
    EXPECT_EQ(rig.core->nowplaying().engine, TPlaybackEngine::media);
    EXPECT_EQ(rig.listener.last().station, "");
}

TEST(NowPlaying, TheStopStepLeavesNoEngineKeepsTheStationAndSaysStopped)
{
    TCoreRig rig;
    rig.core->playfile(rig.addstation("Jazz FM", "http://a.example/x.mp3"));
    rig.media.onbuffering(false);
    rig.core->stopClick();
    const TNowPlaying& now = rig.core->nowplaying();
    EXPECT_EQ(now.engine, TPlaybackEngine::none);
    EXPECT_EQ(now.volume, -1);
    EXPECT_EQ(now.station, "Jazz FM");
    EXPECT_EQ(now.status, "Stopped");
    ASSERT_GE(rig.listener.seen.size(), 2U);
    EXPECT_TRUE(rig.listener.seen[rig.listener.seen.size() - 2].changes.engine);
}

TEST(NowPlaying, TheRemotePlayersVolumeIsKnownInPercentOnceItsBoxTakesIt)
{
    TCoreRig rig;
    rig.remote.isrunning = true;
    rig.remote.vol = 100;
    rig.core->playfile(rig.addstation("Far Away", "http://a.example/x.pls", true));
    EXPECT_EQ(rig.core->nowplaying().engine, TPlaybackEngine::remote);
    EXPECT_EQ(rig.core->nowplaying().volume, 95) << "raised to 242 of 255";
    rig.core->volChange(51);
    EXPECT_EQ(rig.core->nowplaying().volume, 20);
    EXPECT_TRUE(rig.listener.seen.back().changes.volume);
}

TEST(NowPlaying, ShutDownLeavesNoEngine)
{
    TCoreRig rig;
    rig.core->playfile(rig.addstation("Jazz FM", "http://a.example/x.mp3"));
    rig.core->shutdown();
    EXPECT_EQ(rig.core->nowplaying().engine, TPlaybackEngine::none);
}

TEST(NowPlayingTitle, TheEngineInUseTellsTheTitleAsDisplayText)
{
    TCoreRig rig;
    const int index = rig.addstation("Jazz FM", "http://a.example/x.mp3");
    rig.core->playfile(index);
    EXPECT_EQ(rig.core->nowplaying().index, index);
    rig.media.ontitle("Caf\xE9 - Del Mar");
    EXPECT_EQ(rig.core->nowplaying().title, "Caf\xC3\xA9 - Del Mar");
    EXPECT_TRUE(rig.listener.seen.back().changes.title);
    EXPECT_FALSE(rig.listener.seen.back().changes.status) << "the status line keeps its text";
    const std::size_t told = rig.listener.seen.size();
    rig.media.ontitle("Caf\xC3\xA9 - Del Mar");
    EXPECT_EQ(rig.listener.seen.size(), told) << "the same title again is no change";
    rig.media.ontitle("");
    EXPECT_EQ(rig.core->nowplaying().title, "");
}

TEST(NowPlayingTitle, OtherEnginesTitlesAreNotTheStations)
{
    TCoreRig rig;
    rig.core->playfile(rig.addstation("Jazz FM", "http://a.example/x.mp3"));
    rig.real.ontitle("From the engine that was stopped");
    rig.remote.ontitle("From the remote player");
    EXPECT_EQ(rig.core->nowplaying().title, "");
    rig.core->playfile(rig.addstation("Real One", "http://a.example/x.ram"));
    rig.real.ontitle("Real title");
    rig.media.ontitle("Late title of the first engine");
    EXPECT_EQ(rig.core->nowplaying().title, "Real title");
}

TEST(NowPlayingTitle, IsClearedWhenTheStationChangesOrStops)
{
    struct TCase {
        const char* what;
        std::function<void(TCoreRig&)> step;
    };
    for (const TCase& c : {TCase{"another station", [](TCoreRig& rig) { rig.core->playfile(2); }},
                           TCase{"the same station again", [](TCoreRig& rig) { rig.core->playfile(1); }},
                           TCase{"stop", [](TCoreRig& rig) { rig.core->stopClick(); }},
                           TCase{"typed address",
                                 [](TCoreRig& rig) {
                                     rig.core->stopClick();
                                     rig.core->playaddress("http://c.example/live");
                                 }},
                           TCase{"shut-down", [](TCoreRig& rig) { rig.core->shutdown(); }}}) {
        TCoreRig rig;
        rig.addstation("Jazz FM", "http://a.example/x.mp3");
        rig.addstation("Rock FM", "http://b.example/y.mp3");
        rig.core->playfile(1);
        rig.media.ontitle("Miles Davis - So What");
        c.step(rig);
        EXPECT_EQ(rig.core->nowplaying().title, "") << c.what;
        EXPECT_EQ(rig.listener.last().title, "") << c.what;
    }
}

// A stream names its station; the name of another engine's stream is not this one's, and it goes
// with the station.
TEST(NowPlayingTitle, TheStreamsOwnNameIsKeptWhileItsEngineIsInUse)
{
    TCoreRig rig;
    rig.addstation("Jazz FM", "http://a.example/x.mp3");
    rig.core->playaddress("http://c.example/live");
    rig.media.onstreamname("Caf\xE9 Radio");
    EXPECT_EQ(rig.core->nowplaying().streamname, "Caf\xC3\xA9 Radio");
    EXPECT_TRUE(rig.listener.seen.back().changes.title);
    rig.real.onstreamname("From the engine that was stopped");
    EXPECT_EQ(rig.core->nowplaying().streamname, "Caf\xC3\xA9 Radio");
    rig.core->playfile(1);
    EXPECT_EQ(rig.core->nowplaying().streamname, "");
    EXPECT_EQ(rig.listener.last().streamname, "");
}

TEST(NowPlayingTitle, TheRemotePlayersTitleCountsWhileItPlaysForUs)
{
    TCoreRig rig;
    rig.remote.isrunning = true;
    rig.core->playfile(rig.addstation("Far Away", "http://a.example/x.pls", true));
    ASSERT_EQ(rig.core->nowplaying().engine, TPlaybackEngine::remote);
    rig.remote.ontitle("Audacious knows");
    EXPECT_EQ(rig.core->nowplaying().title, "Audacious knows");
}

TEST(NowPlayingTitle, NoEngineTellsAfterTheCoreIsGone)
{
    TCoreRig rig;
    rig.core->shutdown();
    rig.core.reset();
    EXPECT_FALSE(rig.media.ontitle);
    EXPECT_FALSE(rig.real.ontitle);
    EXPECT_FALSE(rig.media.onstreamname);
    EXPECT_FALSE(rig.real.onstreamname);
    EXPECT_FALSE(rig.remote.ontitle);
}
}
