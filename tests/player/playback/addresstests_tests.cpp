#include "player/playback/addresstests.h"

#include <gtest/gtest.h>

namespace {
struct TAddressCase {
    const char* address;
    bool real;
    bool pls;
    bool playlist;
};

class AddressTests : public ::testing::TestWithParam<TAddressCase> {};

TEST_P(AddressTests, ChooseTheEngineByExtensionAndContents)
{
    const auto& c = GetParam();
    EXPECT_EQ(isrealurl(c.address), c.real) << c.address;
    EXPECT_EQ(isplsurl(c.address), c.pls) << c.address;
    EXPECT_EQ(isplaylisturl(c.address), c.playlist) << c.address;
}

INSTANTIATE_TEST_SUITE_P(Table, AddressTests,
                         ::testing::Values(TAddressCase{"http://radio.example/x.ram", true, false, false},
                                           TAddressCase{"http://radio.example/x.RaM", true, false, false},
                                           TAddressCase{"http://radio.example/x.rm", true, false, false},
                                           TAddressCase{"http://radio.example/x.ra", true, false, false},
                                           TAddressCase{"http://radio.example/x.smil", true, false, false},
                                           TAddressCase{"http://radio.example/listen.pls", true, true, true},
                                           TAddressCase{"http://radio.example/listen.PLS?x=1", false, true, true},
                                           TAddressCase{"http://radio.example/x.ram?id=1", false, false, false},
                                           TAddressCase{"http://radio.example/x.ram ", false, false, false},
                                           TAddressCase{"http://radio.example/live.m3u", false, false, true},
                                           TAddressCase{"http://host.com/live", false, false, false},
                                           TAddressCase{"http://host.com:8000", false, false, false},
                                           TAddressCase{"mms:stream", false, false, false},
                                           TAddressCase{"c:\\music.ram\\file", false, false, false},
                                           TAddressCase{"http://a.pls.example/live", false, true, true},
                                           TAddressCase{"", false, false, false}));

TEST(AddressExtension, RunsFromTheLastDotUnlessABackslashOrColonFollows)
{
    EXPECT_EQ(addressextension("http://x/a.ram?id=1"), ".RAM?ID=1");
    EXPECT_EQ(addressextension("http://host.com/live"), ".COM/LIVE");
    EXPECT_EQ(addressextension("http://host.com:8000"), "");
    EXPECT_EQ(addressextension("noextension"), "");
}
}
