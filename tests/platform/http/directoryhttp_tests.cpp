/*
 * Drives the Qt HTTP client against a loopback directory server, first by itself and then
 * underneath the directory client. Requests are asynchronous: the two waiting helpers start one,
 * turn the event loop until the callback fills an optional, and hand back what arrived. A test
 * picks a misbehaviour by setting the server's fault before it sends anything, and afterwards
 * reads the server's record of request heads or clicks to see what really went out.
 */
#include "platform/http/qthttprequests.h"
#include "player/directory/directoryclient.h"
#include "tests/support/loopbackdirectory.h"

#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {
using TFault = TLoopbackDirectory::TFault;

// An empty optional means that no answer came within 20 seconds, so callers assert on it before
// they look inside.
std::optional<HttpResult> getandwait(QtHttpRequests& http, const std::string& url)
{
    std::optional<HttpResult> result;
    http.startGet(url, "tarntvradio/2.14", [&](HttpResult answer) { result = std::move(answer); });
    // The callback has to come from the event loop, after startGet has returned, so that a caller
    // already holds the request's id when it runs.
    EXPECT_FALSE(result) << "answered inside startget";
    (void)QTest::qWaitFor([&] { return result.has_value(); }, 20000);
    return result;
}

StationsAnswer searchandwait(DirectoryClient& client, const DirectoryQuery& query)
{
    std::optional<StationsAnswer> result;
    client.search(query, [&](StationsAnswer answer) { result = std::move(answer); });
    (void)QTest::qWaitFor([&] { return result.has_value(); }, 20000);
    EXPECT_TRUE(result) << "no answer";
    // The fallback has no stations and a non-empty error, which by itself would satisfy the fault
    // test below; the expectation above is what makes a missing answer fail there.
    return result.value_or(StationsAnswer{{}, "no answer"});
}

// The order of the members matters: client is built from http, servers and the server's address,
// so it comes last and is destroyed first.
struct TClientRig {
    TLoopbackDirectory server;
    // Bodies may reach 8 MiB, and a silent server is given up after 1.5 seconds, well inside the
    // 20 seconds the helpers wait.
    QtHttpRequests http{HttpLimits{8 * 1024 * 1024, 1500, 5}};
    struct TNoResolver final : IDnsResolver {
        void lookupAddresses(const std::string&, std::function<void(std::vector<std::string>)>) override
        {
            ADD_FAILURE() << "a fixed server needs no lookup";
        }
        void lookupName(const std::string&, std::function<void(std::string)>) override {}
    } resolver;
    DirectoryServers servers{resolver, DirectoryServers::randomOrder};
    DirectoryClient client{http, servers, server.base()};
};
}

TEST(HttpRequestsForTheDirectory, GetsTheAnswerThroughTheEventLoopWithTheUserAgent)
{
    TLoopbackDirectory server;
    ASSERT_TRUE(server.listening());
    QtHttpRequests http;
    const auto result = getandwait(http, server.base() + "/json/countries?limit=10&hidebroken=true");
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->ok) << result->error;
    EXPECT_NE(result->body.find("Germany"), std::string::npos);
    ASSERT_EQ(server.requests.size(), 1u);
    EXPECT_NE(server.requests[0].find("User-Agent: tarntvradio/2.14"), std::string::npos) << server.requests[0];
}

TEST(HttpRequestsForTheDirectory, FaultsEndAsFailures)
{
    struct Case {
        TFault fault;
        const char* what;
    };
    // An empty text is found in every string, so for the last two faults only the failure itself
    // is checked, not its wording.
    for (const Case c : {Case{TFault::huge, "larger than"}, Case{TFault::stall, "sent nothing"},
                         Case{TFault::redirectloop, ""}, Case{TFault::noanswer, ""}}) {
        TLoopbackDirectory server;
        server.fault = c.fault;
        QtHttpRequests http(HttpLimits{8 * 1024 * 1024, 1000, 5});
        const auto result = getandwait(http, server.base() + "/json/tags");
        ASSERT_TRUE(result) << c.what;
        EXPECT_FALSE(result->ok) << static_cast<int>(c.fault);
        EXPECT_NE(result->error.find(c.what), std::string::npos) << result->error;
    }
    QtHttpRequests http;
    // Even an address that is refused outright has to be answered through the callback, not from
    // inside startGet.
    const auto notweb = getandwait(http, "javascript:alert(1)");
    ASSERT_TRUE(notweb);
    EXPECT_FALSE(notweb->ok);
    TLoopbackDirectory gone;
    // The address is taken while the server still listens; once it is closed, the connection has
    // nobody to accept it.
    const std::string base = gone.base();
    gone.close();
    const auto refused = getandwait(http, base + "/json/tags");
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->ok);
}

TEST(HttpRequestsForTheDirectory, CancelledRequestNeverAnswers)
{
    TLoopbackDirectory server;
    server.fault = TFault::stall;
    QtHttpRequests http;
    bool answered = false;
    const auto request = http.startGet(server.base() + "/json/tags", "t/1", [&](HttpResult) { answered = true; });
    // Lets the request go out and hang on the stalled server, so that the cancel meets one in
    // flight.
    QTest::qWait(200);
    http.cancel(request);
    http.cancel(request);  // twice is harmless
    // Turns the loop once more, to give a callback that was wrongly kept the chance to run.
    QTest::qWait(300);
    EXPECT_FALSE(answered);
}

TEST(DirectoryOverHttp, SearchesInPagesOfAHundredWithoutBrokenStations)
{
    TClientRig rig;
    DirectoryQuery query;
    auto page = searchandwait(rig.client, query);
    ASSERT_EQ(page.error, "");
    ASSERT_EQ(page.stations.size(), 100u);
    EXPECT_EQ(page.stations[0].name, "\xD0\xA0\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE \xD0\x9C\xD0\xB8\xD1\x80");
    query.offset = 200;
    page = searchandwait(rig.client, query);
    EXPECT_EQ(page.stations.size(), 33u);  // 234 less the broken one, from 200 on
    query.hideBroken = false;
    page = searchandwait(rig.client, query);
    // With the broken station listed, 234 - 200 = 34 remain on the last page.
    EXPECT_EQ(page.stations.size(), 34u);
    for (const std::string& head : rig.server.requests) {
        // All three searches must send both parameters, also the one that shows broken stations.
        EXPECT_NE(head.find("limit=100"), std::string::npos) << head;
        EXPECT_NE(head.find("hidebroken="), std::string::npos) << head;
    }
}

TEST(DirectoryOverHttp, ServerFaultsBecomeMessages)
{
    for (TFault fault : {TFault::html, TFault::brokenjson, TFault::wrongshape, TFault::huge, TFault::stall,
                         TFault::redirectloop, TFault::noanswer}) {
        TClientRig rig;
        rig.server.fault = fault;
        const auto answer = searchandwait(rig.client, {});
        EXPECT_NE(answer.error, "") << static_cast<int>(fault);
        EXPECT_TRUE(answer.stations.empty()) << static_cast<int>(fault);
    }
}

TEST(DirectoryOverHttp, CountsAClick)
{
    TClientRig rig;
    // A click has no callback to wait for, so the server's own record tells when it has arrived.
    rig.client.countClick("aaaaaaaa-0000-0000-0000-000000000001");
    (void)QTest::qWaitFor([&] { return !rig.server.clicks.empty(); }, 20000);
    EXPECT_EQ(rig.server.clicks["aaaaaaaa-0000-0000-0000-000000000001"], 1);
}
