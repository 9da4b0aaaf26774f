/*
 * Checks the lookup of a stream's station name against loopback streams whose bodies never end. A
 * lookup is finished as soon as the response headers are in, so it must answer and drop the
 * connection without waiting for the body. The helper starts one lookup and turns the event loop
 * until its answer comes; the streams' list of requests and count of open connections show what
 * happened on the other side.
 */
#include "platform/http/qtstreamnamelookup.h"
#include "player/catalogue/streamname.h"
#include "tests/support/loopbackstreams.h"

#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace {
constexpr int answerWaitMs = 20000;

struct StreamNameLookupTest : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(streams.listening()); }

    // One lookup to its end: done must not come inside startLookup.
    std::optional<StreamNameAnswer> lookUp(QtStreamNameLookup& lookup, const std::string& path)
    {
        std::optional<StreamNameAnswer> result;
        lookup.startLookup(streams.url(path), "tarntvradio/test",
                           [&](StreamNameAnswer answer) { result = std::move(answer); });
        EXPECT_FALSE(result) << "answered inside startLookup";
        (void)QTest::qWaitFor([&] { return result.has_value(); }, answerWaitMs);
        return result;
    }

    LoopbackStreams streams;
};

// header and name differ where the stream does not send UTF-8: in the latin-1 case the single byte
// E9 must come out as the two bytes C3 A9.
struct NameCase {
    const char* label;
    const char* path;
    std::string header;  // as the stream sends it
    std::string name;  // the station name it gives
};
}

TEST_F(StreamNameLookupTest, EndlessStreamsGiveTheirNamesOnceTheHeadersAreIn)
{
    const NameCase cases[] = {
        {"utf-8", "/utf8", "\xD0\xA0\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE \xD0\xA0\xD0\xBE\xD0\xBA",
         "\xD0\xA0\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE \xD0\xA0\xD0\xBE\xD0\xBA"},
        {"latin-1", "/latin1", "Caf\xE9 del Mar", "Caf\xC3\xA9 del Mar"},
        {"no header", "/nameless", "", ""},
        {"redirected", "/redirect/utf8", "", "\xD0\xA0\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE \xD0\xA0\xD0\xBE\xD0\xBA"},
        {"shoutcast", "/shoutcast", "Shout \xC9t\xE9", "Shout \xC3\x89t\xC3\xA9"},
    };
    streams.shoutcast.insert("/shoutcast");
    // A path with an empty header gets no entry, except /nameless, which is entered with an empty
    // name. The redirected case thus has no name of its own and must show the one entered for
    // /utf8.
    for (const NameCase& c : cases)
        if (!c.header.empty() || std::string(c.path) == "/nameless")
            streams.names[c.path] = c.header;
    QtStreamNameLookup lookup;
    for (const NameCase& c : cases) {
        const auto answer = lookUp(lookup, c.path);
        ASSERT_TRUE(answer) << c.label;
        ASSERT_TRUE(answer->ok) << c.label << ": " << answer->error;
        // The lookup passes the name on as it was sent; streamNameText turns it into the UTF-8
        // text compared here.
        EXPECT_EQ(streamNameText(answer->name), c.name) << c.label;
    }
    // Each request asked for the ICY details; no stream is still being read.
    for (const TLoopbackRequest& request : streams.requests)
        EXPECT_EQ(request.header("icy-metadata"), "1") << request.target;
    EXPECT_EQ(streams.requests.front().header("user-agent"), "tarntvradio/test");
    // Closing a connection takes further turns of the event loop, so the count is waited for and
    // not read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return streams.open() == 0; }, answerWaitMs)) << streams.open();
}

TEST_F(StreamNameLookupTest, AStreamThatNeverAnswersEndsAtTheTimeLimit)
{
    QtStreamNameLookup lookup(300);
    const auto answer = lookUp(lookup, "/hang");
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ok);
    // The limit of 300 ms appears in the message rounded up to a whole second.
    EXPECT_EQ(answer->error, "The stream sent no answer within 1 second");
}

TEST_F(StreamNameLookupTest, FailuresEndTheLookup)
{
    QtStreamNameLookup lookup;
    const auto missing = lookUp(lookup, "/missing");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->ok);
    std::optional<StreamNameAnswer> notWeb;
    // Called directly, because the helper would put the loopback server's address in front of the
    // path.
    lookup.startLookup("file:///etc/passwd", "t", [&](StreamNameAnswer answer) { notWeb = std::move(answer); });
    EXPECT_FALSE(notWeb);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notWeb.has_value(); }, answerWaitMs));
    EXPECT_FALSE(notWeb->ok);
    // The one request is the one for /missing; the file address never got as far as the server.
    EXPECT_EQ(streams.requests.size(), 1U);
}

TEST_F(StreamNameLookupTest, ACancelledLookupNeverAnswersAndLetsTheStreamGo)
{
    streams.names["/live"] = "Live";
    QtStreamNameLookup lookup;
    bool answered = false;
    const auto id = lookup.startLookup(streams.url("/hang"), "t", [&](const StreamNameAnswer&) { answered = true; });
    // Waits until the server has the request, so that the cancel meets a lookup that is really
    // waiting for its answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return streams.requests.size() == 1U; }, answerWaitMs));
    lookup.cancel(id);
    // Cancelling an id that is already gone must do nothing.
    lookup.cancel(id);
    // A lookup after it runs through the event loop to its end: the cancelled one stays silent.
    const auto live = lookUp(lookup, "/live");
    ASSERT_TRUE(live && live->ok);
    EXPECT_EQ(live->name, "Live");
    EXPECT_FALSE(answered);
}
