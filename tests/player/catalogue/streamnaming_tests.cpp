/*
 * Tests how untitled web streams get a name from the server's answer. The head of an answer gives
 * a status and a raw name, and those bytes are turned into clean UTF-8 text of limited length.
 * StreamNaming sends the untitled entries to a lookup, a few at a time and up to a cap, and hands
 * the whole list to a callback once all are answered or the user skips the rest. The lookup here
 * is a fake that holds each question until the test answers it, so every intermediate state can be
 * checked.
 */
#include "player/catalogue/stationimport.h"
#include "player/catalogue/streamname.h"
#include "player/catalogue/streamnaming.h"
#include "tests/support/fakestreamnamelookup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {
struct NameCase {
    const char* label;
    std::string header;
    std::string name;
};

std::vector<std::string> namesOf(const std::vector<PlaylistEntry>& entries)
{
    std::vector<std::string> names;
    for (const PlaylistEntry& entry : entries)
        names.push_back(stationFromEntry(entry).name);
    return names;
}

std::vector<PlaylistEntry> untitled(int count, const std::string& base = "http://127.0.0.1:8000/s")
{
    std::vector<PlaylistEntry> entries;
    for (int i = 1; i <= count; ++i)
        entries.push_back({"", base + std::to_string(i)});
    return entries;
}
}

TEST(StreamName, HeaderBytesBecomeAStationName)
{
    // Bytes that are valid UTF-8 are kept, and others are read as Windows-1252. Control characters
    // and runs of blanks shrink to one blank. A server's default name counts as no name, whatever
    // its case, but only when it is the entire text.
    const NameCase cases[] = {
        {"plain", "Jazz FM", "Jazz FM"},
        {"utf8 kept", "\xD0\xA0\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE \xD0\xA0\xD0\xBE\xD0\xBA",
         "\xD0\xA0\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE \xD0\xA0\xD0\xBE\xD0\xBA"},
        {"latin-1 read as code page", "Caf\xE9 del Mar", "Caf\xC3\xA9 del Mar"},
        {"windows-1252 quotes", "\x93Hits\x94", "\xE2\x80\x9CHits\xE2\x80\x9D"},
        {"controls and runs of blanks", "\tRock\r\n  \x01 Radio  ", "Rock Radio"},
        {"c1 control",
         "A\xC2\x85"
         "B",
         "A B"},
        {"empty", "", ""},
        {"blanks only", " \t ", ""},
        {"punctuation only", "- - -", ""},
        {"server default", "Unnamed Server", ""},
        {"default in other case", "  no NAME ", ""},
        {"icecast default", "Unspecified name", ""},
        {"name containing a default word", "Radio Unnamed Jazz", "Radio Unnamed Jazz"},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(streamNameText(c.header), c.name) << c.label;
}

TEST(StreamName, LongNamesAreCutBetweenCharacters)
{
    std::string header;
    for (int i = 0; i < 300; ++i)
        header += "\xD0\xA0";  // two bytes each
    const std::string name = streamNameText(header);
    // The header is 600 bytes of two-byte characters, so the cut has to fall on the limit without
    // splitting one.
    EXPECT_EQ(name.size(), streamNameLimit);
    EXPECT_EQ(name, header.substr(0, streamNameLimit));
    // Cut far beyond the limit in the middle of a character, the header is still read as UTF-8.
    EXPECT_EQ(streamNameText(std::string(799, 'a') + "\xD0\xA0").substr(0, 3), "aaa");
    // The last character starts at byte 800 and doesn't reach the name. What is left is the letter
    // and its trailing blanks, which are trimmed.
    EXPECT_EQ(streamNameText(std::string(1, 'a') + std::string(799, ' ') + "\xD0\xA0"), "a");
}

TEST(StreamName, TheHeadOfAnAnswerGivesItsStatusAndName)
{
    struct HeadCase {
        const char* label;
        std::string head;
        std::optional<int> status;  // nothing: not a head
        std::string name;
    };
    // The order in which the headers are sent doesn't decide: ice-name wins over an
    // x-audiocast-name that comes earlier, and a blank icy-name gives way to ice-name. Header
    // names are matched without regard to case. The name stays in raw bytes here, since the
    // conversion is a separate step.
    const HeadCase cases[] = {
        {"shoutcast", "ICY 200 OK\r\nicy-notice1: <BR>x\r\nicy-name: Shout One\r\nicy-br: 128", 200, "Shout One"},
        {"http with line feeds", "HTTP/1.0 200 OK\nContent-Type: audio/mpeg\nICY-NAME:Caf\xE9", 200, "Caf\xE9"},
        {"first header in order", "HTTP/1.1 200 OK\r\nx-audiocast-name: Old\r\nice-name: Ice", 200, "Ice"},
        {"empty name skipped", "HTTP/1.1 200 OK\r\nicy-name:  \r\nice-name: Ice", 200, "Ice"},
        {"no name", "ICY 404 Resource Not Found", 404, ""},
        {"not a status line", "SOURCE / HTTP/1.0\r\nicy-name: x", std::nullopt, ""},
        {"short code", "ICY 20 OK", std::nullopt, ""},
        {"empty", "", std::nullopt, ""},
    };
    for (const HeadCase& c : cases) {
        const auto head = readStreamHead(c.head);
        // This must stop the test on a mismatch, because the expected status is dereferenced below
        // whenever a head was found.
        ASSERT_EQ(head.has_value(), c.status.has_value()) << c.label;
        if (head) {
            EXPECT_EQ(head->status, *c.status) << c.label;
            EXPECT_EQ(head->name, c.name) << c.label;
        }
    }
}

TEST(StreamNaming, UntitledWebStreamsAreNamedFromTheirAnswer)
{
    // Declared before the naming object that uses it, so that it is destroyed after it.
    FakeStreamNameLookup lookup;
    lookup.answers["http://a.test/1"] = {true, "Jazz One", {}};
    lookup.answers["http://a.test/2"] = {true, "", {}};  // answers, names nothing
    lookup.answers["https://a.test/3.mp3"] = {true, "Caf\xE9", {}};
    StreamNaming naming(lookup, "agent/1");
    const std::vector<PlaylistEntry> entries = {{"", "http://a.test/1"},
                                                {"Titled", "http://a.test/titled"},
                                                {"", "http://a.test/2"},
                                                {"", "https://a.test/3.mp3"},
                                                {"", "mms://a.test/smooth_jazz"},
                                                {"", "http://a.test/late_show"}};  // times out
    std::optional<std::vector<PlaylistEntry>> done;
    naming.start(entries, [&](std::vector<PlaylistEntry> named) { done = std::move(named); });
    EXPECT_TRUE(naming.running());
    // The four untitled http and https entries. The titled one needs no name, and mms is not
    // asked.
    EXPECT_EQ(naming.toAsk(), 4U);
    lookup.answerAll();
    ASSERT_TRUE(done);
    EXPECT_FALSE(naming.running());
    EXPECT_EQ(lookup.asked,
              (std::vector<std::string>{"http://a.test/1", "http://a.test/2", "https://a.test/3.mp3",
                                        "http://a.test/late_show"}));
    EXPECT_EQ(lookup.userAgents.front(), "agent/1");
    // An empty answer and a missing one both leave the entry untitled, so its name comes from the
    // address, as a.test 2 and a.test late show. The order of the entries is kept.
    EXPECT_EQ(namesOf(*done),
              (std::vector<std::string>{"Jazz One", "Titled", "a.test 2", "Caf\xC3\xA9", "a.test smooth jazz",
                                        "a.test late show"}));
}

TEST(StreamNaming, AFewAreAskedAtOnceAndOnlyUpToTheCap)
{
    FakeStreamNameLookup lookup;
    // At most five streams are asked in all, and two at the same time.
    StreamNaming naming(lookup, "agent", {5, 2});
    std::optional<std::vector<PlaylistEntry>> done;
    std::vector<std::pair<std::size_t, std::size_t>> progress;
    naming.start(
        untitled(8), [&](std::vector<PlaylistEntry> named) { done = std::move(named); },
        [&](std::size_t answered, std::size_t toAsk) { progress.emplace_back(answered, toAsk); });
    EXPECT_EQ(lookup.waiting(), 2U);
    lookup.answerNext();
    // The answer to the first makes room for the third, so there are two waiting again.
    EXPECT_EQ(lookup.waiting(), 2U);
    EXPECT_EQ(naming.answered(), 1U);
    // The total is the five that will be asked, not the eight entries.
    EXPECT_EQ(progress, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 5}}));
    lookup.answerAll();
    ASSERT_TRUE(done);
    EXPECT_EQ(lookup.asked.size(), 5U);
    EXPECT_EQ(progress.back(), std::make_pair(std::size_t{5}, std::size_t{5}));
    // Entries beyond the cap are handed back too, just without a name from their server.
    EXPECT_EQ(done->size(), 8U);
    EXPECT_EQ(namesOf(*done).back(), "127.0.0.1 s8");
}

TEST(StreamNaming, NothingToAskEndsAtOnce)
{
    FakeStreamNameLookup lookup;
    StreamNaming naming(lookup, "agent");
    const std::vector<PlaylistEntry> entries = {{"One", "http://a.test/1"}, {"", "rtsp://a.test/2"}};
    std::optional<std::vector<PlaylistEntry>> done;
    naming.start(entries, [&](std::vector<PlaylistEntry> named) { done = std::move(named); });
    // The callback has already run before start returns, so a caller must have everything it uses
    // ready by then.
    ASSERT_TRUE(done);
    EXPECT_EQ(*done, entries);
    EXPECT_TRUE(lookup.asked.empty());
    EXPECT_FALSE(naming.running());
}

TEST(StreamNaming, SkipKeepsTheNamesSoFarAndCancelsTheRest)
{
    FakeStreamNameLookup lookup;
    lookup.answers["http://127.0.0.1:8000/s1"] = {true, "First", {}};
    StreamNaming naming(lookup, "agent", {50, 3});
    int calls = 0;
    std::vector<PlaylistEntry> done;
    naming.start(untitled(6), [&](std::vector<PlaylistEntry> named) {
        ++calls;
        done = std::move(named);
    });
    // Answering s1 starts s4, so s2, s3 and s4 are open when the rest is skipped. They are
    // cancelled, while s5 and s6 are never asked.
    lookup.answerNext();
    naming.skip();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lookup.waiting(), 0U);
    EXPECT_EQ(lookup.cancelled,
              (std::vector<std::string>{"http://127.0.0.1:8000/s2", "http://127.0.0.1:8000/s3",
                                        "http://127.0.0.1:8000/s4"}));
    EXPECT_EQ(lookup.asked.size(), 4U);
    const std::vector<std::string> names = namesOf(done);
    EXPECT_EQ(names.front(), "First");
    EXPECT_EQ(names.back(), "127.0.0.1 s6");
    // The list was already handed over, so a second skip must not call back again.
    naming.skip();
    EXPECT_EQ(calls, 1);
}

TEST(StreamNaming, EndingWhileAskingCancelsWithoutAnAnswer)
{
    FakeStreamNameLookup lookup;
    int calls = 0;
    {
        // The inner block ends the object while two questions are open. Its destruction has to
        // cancel them, or a later answer would reach an object that is gone. The callback stays
        // silent, since whoever started the naming may be gone as well.
        StreamNaming naming(lookup, "agent", {50, 2});
        naming.start(untitled(3), [&](const std::vector<PlaylistEntry>&) { ++calls; });
    }
    EXPECT_EQ(lookup.cancelled.size(), 2U);
    EXPECT_EQ(lookup.waiting(), 0U);
    EXPECT_EQ(calls, 0);
}
