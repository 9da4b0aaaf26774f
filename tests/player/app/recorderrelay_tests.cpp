/*
 * Tests which words RecorderRelay hands to the recorder when the station or title changes. The
 * fixture changes one TNowPlaying, reports what changed, and compares the hand-overs that the fake
 * channel has noted. A test must lay out a reply for each hand-over that is to be heard, since a
 * missing reply means that nobody listened.
 */
#include "player/app/recorderrelay.h"

#include "tests/support/fakerecorderchannel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

struct RelayTest : testing::Test {
    FakeRecorderChannel channel;
    bool coupled = true;
    // The relay asks this function for the coupling, so a test can switch it by setting coupled.
    RecorderRelay relay{channel, [this] { return coupled; }};
    TNowPlaying now;

    // Every hand-over is heard.
    void listen(int count)
    {
        for (int i = 0; i < count; ++i)
            channel.answers.push_back(HandOverAnswer{});
    }
    void playStation(const std::string& station, const std::string& streamName = {})
    {
        now.station = station;
        now.streamname = streamName;
        // A new station starts without a title, which is why its hand-over carries an empty
        // --title that clears the old one.
        now.title.clear();
        TNowPlayingChanges changes;
        changes.station = changes.title = true;
        relay.nowplayingchanged(now, changes);
    }
    void playTitle(const std::string& title)
    {
        now.title = title;
        TNowPlayingChanges changes;
        changes.title = true;
        relay.nowplayingchanged(now, changes);
    }
};

TEST_F(RelayTest, TellsTheStationThenEachTitleAsItChanges)
{
    // Five replies for five hand-overs: three stations and two titles. The repeated title and the
    // other changes use none.
    listen(5);
    playStation("Radio Ünïcode");
    playTitle("Artist - First");
    playTitle("Artist - First");
    playTitle("Artist - Second");
    // Other changes (the volume, the status line) tell nothing.
    relay.nowplayingchanged(now, TNowPlayingChanges{false, true, true, true, false});
    playStation("Other Radio");
    // A typed address is named by the name its stream gives.
    playStation("", "Stream FM");
    EXPECT_EQ(channel.handed,
              (std::vector<Words>{
                  {"--station", "Radio Ünïcode", "--title", ""},
                  {"--title", "Artist - First"},
                  {"--title", "Artist - Second"},
                  {"--station", "Other Radio", "--title", ""},
                  {"--station", "Stream FM", "--title", ""},
              }));
    // No hand-over may wait for the recorder, as that would hold up the player.
    for (const auto wait : channel.waits)
        EXPECT_EQ(wait.count(), 0);
}

TEST_F(RelayTest, TellsNothingWhileUncoupledAndEverythingWhenTheCouplingStarts)
{
    coupled = false;
    playStation("Radio 1");
    playTitle("Artist - Song");
    EXPECT_TRUE(channel.handed.empty());
    coupled = true;
    listen(2);
    // Each start of the coupling tells station and title again, even if neither has changed since.
    relay.couplingStarted();
    relay.couplingStarted();
    EXPECT_EQ(channel.handed,
              (std::vector<Words>{{"--station", "Radio 1", "--title", "Artist - Song"},
                                  {"--station", "Radio 1", "--title", "Artist - Song"}}));
}

TEST_F(RelayTest, ARecorderThatDidNotListenHearsEverythingAtTheNextChange)
{
    playStation("Radio 1");  // no answer: nobody listened
    listen(1);
    // Only the title changed, but the station goes along because its own hand-over was not heard.
    playTitle("Artist - Song");
    EXPECT_EQ(channel.handed,
              (std::vector<Words>{{"--station", "Radio 1", "--title", ""},
                                  {"--station", "Radio 1", "--title", "Artist - Song"}}));
}

TEST(RecorderRelayWords, AScheduledRecordingNamesItsStationFirst)
{
    EXPECT_EQ(RecorderRelay::recordingWords(90, "Radio 1"), (Words{"--station", "Radio 1", "90"}));
    EXPECT_EQ(RecorderRelay::recordingWords(5, ""), (Words{"5"}));
}

}  // namespace
