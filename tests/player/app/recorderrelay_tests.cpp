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
    RecorderRelay relay{channel, [this] { return coupled; }};

    // Every hand-over is heard.
    void listen(int count)
    {
        for (int i = 0; i < count; ++i)
            channel.answers.push_back(HandOverAnswer{});
    }
};

TEST_F(RelayTest, TellsTheStationThenEachTitleAsItChanges)
{
    listen(4);
    relay.stationStarted("Radio Ünïcode");
    relay.titleChanged("Artist - First");
    relay.titleChanged("Artist - First");
    relay.titleChanged("Artist - Second");
    relay.stationStarted("Other Radio");
    EXPECT_EQ(channel.handed,
              (std::vector<Words>{
                  {"--station", "Radio Ünïcode", "--title", ""},
                  {"--title", "Artist - First"},
                  {"--title", "Artist - Second"},
                  {"--station", "Other Radio", "--title", ""},
              }));
    for (const auto wait : channel.waits)
        EXPECT_EQ(wait.count(), 0);
}

TEST_F(RelayTest, TellsNothingWhileUncoupledAndEverythingWhenTheCouplingStarts)
{
    coupled = false;
    relay.stationStarted("Radio 1");
    relay.titleChanged("Artist - Song");
    EXPECT_TRUE(channel.handed.empty());
    coupled = true;
    listen(2);
    relay.couplingStarted();
    relay.couplingStarted();
    EXPECT_EQ(channel.handed,
              (std::vector<Words>{{"--station", "Radio 1", "--title", "Artist - Song"},
                                  {"--station", "Radio 1", "--title", "Artist - Song"}}));
}

TEST_F(RelayTest, ARecorderThatDidNotListenHearsEverythingAtTheNextChange)
{
    relay.stationStarted("Radio 1");  // no answer: nobody listened
    listen(1);
    relay.titleChanged("Artist - Song");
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
