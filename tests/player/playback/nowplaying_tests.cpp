#include "player/catalogue/stationtexts.h"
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
        rig.mpv.vol = 40;
        rig.gstreamer.vol = 97;
        rig.core->playStation(rig.addStation("Jazz FM", real ? "http://a.example/x.ram" : "http://a.example/x.mp3"));
        rig.http.completeAll();
        const TNowPlaying& now = rig.core->nowPlaying();
        EXPECT_EQ(now.station, "Jazz FM") << real;
        EXPECT_EQ(now.engine, real ? "gstreamer" : "mpv") << real;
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
    rig.core->addListener(second);
    rig.core->playStation(rig.addStation("Jazz FM", "http://a.example/x.mp3"));
    rig.mpv.onBuffering(bufferingUnknown);
    rig.mpv.onBuffering(playbackRuns);
    rig.mpv.onBuffering(playbackRuns);
    const auto statuses = ElementsAre("Stopped", "Connecting", "Buffering", "Playing: Jazz FM", "Playing: Jazz FM");
    EXPECT_THAT(rig.listener.statuses, statuses);
    EXPECT_THAT(second.statuses, statuses);
    rig.core->removeListener(second);
    rig.mpv.onBuffering(bufferingUnknown);
    EXPECT_EQ(second.statuses.size(), 5U);
    EXPECT_EQ(rig.listener.status(), "Buffering");
}

TEST(NowPlaying, ATypedAddressHasNoStationName)
{
    TCoreRig rig;
    rig.core->playStation(rig.addStation("Jazz FM", "http://a.example/x.mp3"));
    rig.core->playAddress("http://b.example/live");
    EXPECT_EQ(rig.core->nowPlaying().station, "");
    EXPECT_EQ(rig.core->nowPlaying().engine, "mpv");
    EXPECT_EQ(rig.listener.last().station, "");
}

TEST(NowPlaying, TheStopStepLeavesNoEngineKeepsTheStationAndSaysStopped)
{
    TCoreRig rig;
    rig.core->playStation(rig.addStation("Jazz FM", "http://a.example/x.mp3"));
    rig.mpv.onBuffering(playbackRuns);
    rig.core->stopPlayback();
    const TNowPlaying& now = rig.core->nowPlaying();
    EXPECT_TRUE(now.engine.empty());
    EXPECT_EQ(now.volume, 100) << "kept for the next play";
    EXPECT_EQ(now.station, "Jazz FM");
    EXPECT_EQ(now.status, "Stopped");
    ASSERT_GE(rig.listener.seen.size(), 2U);
    EXPECT_TRUE(rig.listener.seen[rig.listener.seen.size() - 2].changes.engine);
}

TEST(NowPlaying, TheRemotePlayersVolumeIsKnownInPercentOnceItsBoxTakesIt)
{
    TCoreRig rig;
    rig.mpris.isRunning = true;
    rig.mpris.vol = 39;
    rig.core->playStation(rig.addStation("Far Away", "http://a.example/x.pls", true));
    EXPECT_EQ(rig.core->nowPlaying().engine, "mpris");
    EXPECT_EQ(rig.core->nowPlaying().volume, 95) << "raised to the floor";
    rig.core->remoteVolumeMoved(51);
    EXPECT_EQ(rig.core->nowPlaying().volume, 20);
    EXPECT_TRUE(rig.listener.seen.back().changes.volume);
}

TEST(NowPlaying, ShutDownLeavesNoEngine)
{
    TCoreRig rig;
    rig.core->playStation(rig.addStation("Jazz FM", "http://a.example/x.mp3"));
    rig.core->shutdown();
    EXPECT_TRUE(rig.core->nowPlaying().engine.empty());
}

TEST(NowPlayingTitle, TheEngineInUseTellsTheTitleAsDisplayText)
{
    TCoreRig rig;
    const int index = rig.addStation("Jazz FM", "http://a.example/x.mp3");
    rig.core->playStation(index);
    EXPECT_EQ(rig.core->nowPlaying().index, index);
    rig.mpv.onTitle("Caf\xE9 - Del Mar");
    EXPECT_EQ(rig.core->nowPlaying().title, "Caf\xC3\xA9 - Del Mar");
    EXPECT_TRUE(rig.listener.seen.back().changes.title);
    EXPECT_FALSE(rig.listener.seen.back().changes.status) << "the status line keeps its text";
    const std::size_t told = rig.listener.seen.size();
    rig.mpv.onTitle("Caf\xC3\xA9 - Del Mar");
    EXPECT_EQ(rig.listener.seen.size(), told) << "the same title again is no change";
    rig.mpv.onTitle("");
    EXPECT_EQ(rig.core->nowPlaying().title, "");
}

TEST(NowPlayingTitle, OtherEnginesTitlesAreNotTheStations)
{
    TCoreRig rig;
    rig.core->playStation(rig.addStation("Jazz FM", "http://a.example/x.mp3"));
    rig.gstreamer.onTitle("From the engine that was stopped");
    rig.mpris.onTitle("From the remote player");
    EXPECT_EQ(rig.core->nowPlaying().title, "");
    rig.core->playStation(rig.addStation("Real One", "http://a.example/x.ram"));
    rig.http.completeAll();
    rig.gstreamer.onTitle("Real title");
    rig.mpv.onTitle("Late title of the first engine");
    EXPECT_EQ(rig.core->nowPlaying().title, "Real title");
}

TEST(NowPlayingTitle, IsClearedWhenTheStationChangesOrStops)
{
    struct TCase {
        const char* what;
        std::function<void(TCoreRig&)> step;
    };
    for (const TCase& c : {TCase{"another station", [](TCoreRig& rig) { rig.core->playStation(2); }},
                           TCase{"the same station again", [](TCoreRig& rig) { rig.core->playStation(1); }},
                           TCase{"stop", [](TCoreRig& rig) { rig.core->stopPlayback(); }},
                           TCase{"typed address",
                                 [](TCoreRig& rig) {
                                     rig.core->stopPlayback();
                                     rig.core->playAddress("http://c.example/live");
                                 }},
                           TCase{"shut-down", [](TCoreRig& rig) { rig.core->shutdown(); }}}) {
        TCoreRig rig;
        rig.addStation("Jazz FM", "http://a.example/x.mp3");
        rig.addStation("Rock FM", "http://b.example/y.mp3");
        rig.core->playStation(1);
        rig.mpv.onTitle("Miles Davis - So What");
        c.step(rig);
        EXPECT_EQ(rig.core->nowPlaying().title, "") << c.what;
        EXPECT_EQ(rig.listener.last().title, "") << c.what;
    }
}

// A stream names its station; the name of another engine's stream is not this one's, and it goes
// with the station.
TEST(NowPlayingTitle, TheStreamsOwnNameIsKeptWhileItsEngineIsInUse)
{
    TCoreRig rig;
    rig.addStation("Jazz FM", "http://a.example/x.mp3");
    rig.core->playAddress("http://c.example/live");
    rig.mpv.onStreamName("Caf\xE9 Radio");
    EXPECT_EQ(rig.core->nowPlaying().streamname, "Caf\xC3\xA9 Radio");
    EXPECT_TRUE(rig.listener.seen.back().changes.title);
    rig.gstreamer.onStreamName("From the engine that was stopped");
    EXPECT_EQ(rig.core->nowPlaying().streamname, "Caf\xC3\xA9 Radio");
    rig.core->playStation(1);
    EXPECT_EQ(rig.core->nowPlaying().streamname, "");
    EXPECT_EQ(rig.listener.last().streamname, "");
}

TEST(NowPlayingTitle, TheRemotePlayersTitleCountsWhileItPlaysForUs)
{
    TCoreRig rig;
    rig.mpris.isRunning = true;
    rig.core->playStation(rig.addStation("Far Away", "http://a.example/x.pls", true));
    ASSERT_EQ(rig.core->nowPlaying().engine, "mpris");
    rig.mpris.onTitle("Audacious knows");
    EXPECT_EQ(rig.core->nowPlaying().title, "Audacious knows");
}

TEST(NowPlayingTitle, NoEngineTellsAfterTheCoreIsGone)
{
    TCoreRig rig;
    rig.core->shutdown();
    rig.core.reset();
    EXPECT_FALSE(rig.mpv.onTitle);
    EXPECT_FALSE(rig.gstreamer.onTitle);
    EXPECT_FALSE(rig.mpv.onStreamName);
    EXPECT_FALSE(rig.gstreamer.onStreamName);
    EXPECT_FALSE(rig.mpris.onTitle);
}
}

TEST(NowPlaying, AStationIsNamedByItsFullNameNotTheStandInItsRecordHolds)
{
    TCoreRig rig;
    const int index = rig.addStation("placeholder", "http://a.example/x.mp3");
    storeText(rig.table, index, TextField::name, "Радио Рок");
    ASSERT_NE(rig.table.station(index).name.text(), "Радио Рок") << "the record holds a stand-in";
    rig.core->playStation(index);
    rig.mpv.onBuffering(playbackRuns);
    EXPECT_EQ(rig.core->nowPlaying().station, "Радио Рок");
    EXPECT_EQ(rig.listener.status(), "Playing: Радио Рок");
}
