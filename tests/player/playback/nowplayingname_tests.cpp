#include "player/playback/nowplayingname.h"
#include "tests/player/playback/corerig.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct AddressNameCase {
    std::string address;
    std::string name;
};

class AddressName : public testing::TestWithParam<AddressNameCase> {};

TEST_P(AddressName, IsTheHostAndPathAlone)
{
    EXPECT_EQ(addressName(GetParam().address), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Table, AddressName,
                         testing::Values(AddressNameCase{"http://radio.example/live.mp3", "radio.example/live.mp3"},
                                         // Credentials are never shown; nor are the port, the query and the fragment.
                                         AddressNameCase{"https://user:secret@radio.example:8000/a/b.pls?id=1&key=2#x",
                                                         "radio.example/a/b.pls"},
                                         AddressNameCase{"http://radio.example:8000/", "radio.example"},
                                         AddressNameCase{"http://radio.example", "radio.example"},
                                         AddressNameCase{"http://[2001:db8::1]:8000/live", "[2001:db8::1]/live"},
                                         AddressNameCase{"http://a@b@radio.example/x", "radio.example/x"},
                                         // Files on disk, with or without their scheme, by their file name.
                                         AddressNameCase{"file:///home/user/Music/a.mp3", "a.mp3"},
                                         AddressNameCase{"/home/user/Music/b.ogg", "b.ogg"},
                                         AddressNameCase{"c.ogg", "c.ogg"},
                                         // Control characters and other encodings read as any stream text.
                                         AddressNameCase{"http://radio.example/caf\xE9\n", "radio.example/caf\xC3\xA9"},
                                         AddressNameCase{"", ""}));

TEST(NowPlayingName, TheStationElseTheStreamsOwnElseTheAddress)
{
    TNowPlaying now;
    now.address = "http://radio.example/live";
    EXPECT_EQ(nowPlayingName(now), "radio.example/live");
    now.streamname = "Loopback Radio";
    EXPECT_EQ(nowPlayingName(now), "Loopback Radio");
    now.station = "Jazz FM";
    EXPECT_EQ(nowPlayingName(now), "Jazz FM");
}

// What the core shows once sound runs: never "Playing: " with no name.
TEST(NowPlayingName, ATypedAddressPlaysUnderItsOwnName)
{
    TCoreRig rig;
    rig.core->playAddress("http://user:pw@radio.example:8000/live?x=1");
    rig.mpv.buffering(playbackRuns);
    EXPECT_EQ(rig.listener.status(), "Playing: radio.example/live");
    rig.mpv.onStreamName("Loopback Radio");
    rig.mpv.buffering(playbackRuns);
    EXPECT_EQ(rig.listener.status(), "Playing: Loopback Radio");
    rig.core->playStation(rig.addStation("Jazz FM", "http://a.example/x.mp3"));
    EXPECT_EQ(rig.core->nowPlaying().address, "") << "a station is known by its name";
}

}  // namespace
