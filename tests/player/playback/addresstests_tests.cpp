/*
 * Checks how stream addresses are sorted by their extension, first with the three yes-or-no
 * questions used to choose an engine, then with the playlist test in its two modes, and last with
 * the raw extension text. The first group runs one table through a parameterized test, and the
 * others loop over local lists or compare single results. The functions are given plain strings,
 * so no engine, network or shared state is involved. Each failure in the tables prints its
 * address, since the rows carry no other label.
 */
#include "player/playback/addresstests.h"

#include <gtest/gtest.h>

namespace {
// One address with the answer expected from each question. The three flags are independent: an
// address may be real, pls and playlist at once, as listen.pls is.
struct TAddressCase {
    const char* address;
    bool real;
    bool pls;
    bool playlist;
};

class AddressTests : public ::testing::TestWithParam<TAddressCase> {};

// Asks all three questions of each row, so a change that mends one answer and breaks another shows
// up in the same row.
TEST_P(AddressTests, ChooseTheEngineByExtensionAndContents)
{
    const auto& c = GetParam();
    EXPECT_EQ(isrealurl(c.address), c.real) << c.address;
    EXPECT_EQ(isplsurl(c.address), c.pls) << c.address;
    EXPECT_EQ(isplaylisturl(c.address), c.playlist) << c.address;
}

// The rows pin two different rules. The real test ignores case but wants nothing after the
// extension, so x.RaM passes while x.ram?id=1 and x.ram with a trailing space fail. The pls test
// finds .pls anywhere, so both listen.PLS?x=1 and the host a.pls.example count.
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

// The playlist test as stream resolution asks it: the extension ends the path.
TEST(PlaylistAddress, AtThePathsEndAnyKindIsKnownByItsExtension)
{
    // Case is ignored, and a query or fragment is cut off before the end of the path is looked at:
    // x.m3u8#t and x.asx?a=b still match. A local path counts as well as a web address.
    for (const char* address :
         {"http://a.test/x.pls", "http://a.test/x.M3U", "https://a.test/x.m3u8#t", "http://a.test/x.asx?a=b",
          "http://a.test/x.wax", "http://a.test/x.wvx", "http://a.test/x.ram", "http://a.test/x.xspf", "/home/u/x.pls"})
        EXPECT_TRUE(namesPlaylist(address, PlaylistMatch::pathEnd)) << address;
    // Near misses: an extension inside the query, in the host name or in a middle folder does not
    // end the path, and .rm is a media file here, not a playlist.
    for (const char* address : {"http://a.test/x.mp3", "http://a.test/live?list=x.pls", "http://x.pls",
                                "http://a.test/x.pls/stream", "http://a.test/x.rm", ""})
        EXPECT_FALSE(namesPlaylist(address, PlaylistMatch::pathEnd)) << address;
}

// The same test as the engine routing asks it: the extension anywhere, of the kind asked.
TEST(PlaylistAddress, AnywhereOnlyTheKindAskedCounts)
{
    struct Case {
        const char* address;
        PlaylistKind kind;
        PlaylistMatch match;
        bool names;
    };
    // The first two rows differ only in the match mode, and the answer turns from true to false
    // because x.pls stands in the query. The .wvx rows show that it belongs to the asx kind and
    // not to ram.
    const Case cases[] = {
        {"http://a.test/live?list=x.pls", PlaylistKind::pls, PlaylistMatch::anywhere, true},
        {"http://a.test/live?list=x.pls", PlaylistKind::pls, PlaylistMatch::pathEnd, false},
        {"http://x.pls", PlaylistKind::pls, PlaylistMatch::anywhere, true},
        {"http://a.test/x.m3u8", PlaylistKind::m3u, PlaylistMatch::anywhere, true},
        {"http://a.test/x.m3u8", PlaylistKind::pls, PlaylistMatch::anywhere, false},
        {"http://a.test/x.wvx", PlaylistKind::asx, PlaylistMatch::pathEnd, true},
        {"http://a.test/x.wvx", PlaylistKind::ram, PlaylistMatch::pathEnd, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(namesPlaylist(c.address, c.match, c.kind), c.names) << c.address;
}

TEST(AddressExtension, RunsFromTheLastDotUnlessABackslashOrColonFollows)
{
    // The result is upper-cased and keeps the query, which fits the table above, where x.ram?id=1
    // is not a real address.
    EXPECT_EQ(addressextension("http://x/a.ram?id=1"), ".RAM?ID=1");
    EXPECT_EQ(addressextension("http://host.com/live"), ".COM/LIVE");
    // The last dot is the one before com, but the colon of the port follows it, so there is no
    // extension.
    EXPECT_EQ(addressextension("http://host.com:8000"), "");
    EXPECT_EQ(addressextension("noextension"), "");
}
}
