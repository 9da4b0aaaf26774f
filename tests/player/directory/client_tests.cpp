/*
 * Drives DirectoryServers and DirectoryClient through fakes for DNS and HTTP, with no network. The
 * client uses its fixed server or asks DirectoryServers for a list, then tries the servers in turn
 * until one gives an answer. The fakes hold lookups and requests back until a test releases them,
 * so it can look at the state in between, or cancel. Answers are prepared under the full address,
 * server plus path; a request without one fails.
 */
#include "player/directory/directoryclient.h"
#include "tests/support/fakehttprequests.h"
#include "tests/support/fakednsresolver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
const std::string onestation = R"([{"stationuuid":"u1","name":"One","url_resolved":"http://s.test/1"}])";

// Servers in reverse alphabetical order, so tests see the shuffle was applied.
void reverseorder(std::vector<std::string>& servers)
{
    std::ranges::sort(servers, std::greater<>());
}

// Members are built in this order, so resolver exists before servers is given it. Tests declare
// their client after the rig, so the client ends first, while http and servers are still there.
struct TRig {
    TFakeDnsResolver resolver;
    FakeHttpRequests http;
    DirectoryServers servers{resolver, reverseorder};

    void threeservers()
    {
        resolver.addresses["all.api.radio-browser.info"] = {"10.0.0.1", "10.0.0.2", "2001:db8::1", "10.0.0.3"};
        resolver.names = {{"10.0.0.1", "de1.api.radio-browser.info."},
                          {"10.0.0.2", "fr1.api.radio-browser.info"},
                          {"2001:db8::1", "de1.api.radio-browser.info."}};
    }
    void run()
    {
        // Finishing one step can start the next, as a lookup leads to a request and a failed
        // request to the next server, so one pass may not reach the end.
        for (int round = 0; round < 10; ++round) {
            resolver.completeall();
            http.complete();
        }
    }
};
}

TEST(DirectoryServers, ResolvesNamesShufflesAndPrefersHttps)
{
    TRig rig;
    rig.threeservers();
    std::vector<std::string> found{"not yet"};
    rig.servers.discover([&](std::vector<std::string> servers) { found = std::move(servers); });
    rig.resolver.completeall();
    // The dot after de1 is gone and its two addresses make one entry. The address without a name
    // is kept, but as plain http.
    EXPECT_EQ(found,
              (std::vector<std::string>{"https://fr1.api.radio-browser.info", "https://de1.api.radio-browser.info",
                                        "http://10.0.0.3"}));
}

TEST(DirectoryServers, NoAddressesIsNoServer)
{
    TRig rig;
    // The starting entry tells a callback that never ran from one that gave an empty list.
    std::vector<std::string> found{"not yet"};
    rig.servers.discover([&](std::vector<std::string> servers) { found = std::move(servers); });
    rig.resolver.completeall();
    EXPECT_TRUE(found.empty());
}

TEST(DirectoryClient, FixedServerIsTheOnlyOneAskedWithTheUserAgent)
{
    TRig rig;
    DirectoryClient client(rig.http, rig.servers, "http://127.0.0.1:9");
    rig.http.answers["http://127.0.0.1:9" + searchPath({})] = {true, onestation, {}};
    StationsAnswer got;
    client.search({}, [&](StationsAnswer answer) { got = std::move(answer); });
    // The request is still held back here, so the search must count as running until run() lets
    // the answer through.
    EXPECT_TRUE(client.searching());
    rig.run();
    EXPECT_FALSE(client.searching());
    // A fixed server needs no lookup, so the resolver must not have been asked anything.
    EXPECT_TRUE(rig.resolver.asked.empty());
    ASSERT_EQ(got.stations.size(), 1u);
    ASSERT_EQ(rig.http.sent.size(), 1u);
    EXPECT_EQ(rig.http.sent[0].userAgent, "tarntvradio/2.14");
}

TEST(DirectoryClient, FailingServerGivesItsMessageAndNothingElse)
{
    TRig rig;
    DirectoryClient client(rig.http, rig.servers, "http://127.0.0.1:9");
    rig.http.answers["http://127.0.0.1:9" + searchPath({})] = {true, "<html>oops</html>", {}};
    int calls = 0;
    StationsAnswer got;
    client.search({}, [&](StationsAnswer answer) {
        ++calls;
        got = std::move(answer);
    });
    rig.run();
    // The request itself succeeds; the fault is found in its body, and the callback still runs
    // exactly once.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(got.stations.empty());
    EXPECT_NE(got.error.find("not JSON"), std::string::npos) << got.error;
}

TEST(DirectoryClient, DiscoveredServersAreTriedInTurnAndTheWorkingOneKept)
{
    TRig rig;
    rig.threeservers();
    DirectoryClient client(rig.http, rig.servers, "");
    // The first in order (fr1) is down; de1 answers.
    rig.http.answers["https://fr1.api.radio-browser.info" + searchPath({})] = {false, {}, "Host unreachable"};
    rig.http.answers["https://de1.api.radio-browser.info" + searchPath({})] = {true, onestation, {}};
    StationsAnswer got;
    client.search({}, [&](StationsAnswer answer) { got = std::move(answer); });
    rig.run();
    ASSERT_EQ(got.error, "");
    ASSERT_EQ(got.stations.size(), 1u);
    ASSERT_EQ(rig.http.sent.size(), 2u);
    EXPECT_TRUE(rig.http.sent[0].url.starts_with("https://fr1."));
    EXPECT_TRUE(rig.http.sent[1].url.starts_with("https://de1."));

    // The next request goes first to the server that answered, and discovery is not repeated.
    const auto asked = rig.resolver.asked.size();
    client.countClick("0a1b-2c");
    rig.run();
    // No answer is prepared for the click, so it may go on to other servers after de1. The count
    // is therefore a lower bound, and only the first server asked, sent[2], is compared.
    ASSERT_GE(rig.http.sent.size(), 3u);
    EXPECT_EQ(rig.http.sent[2].url, "https://de1.api.radio-browser.info/json/url/0a1b-2c?limit=1&hidebroken=true");
    EXPECT_EQ(rig.resolver.asked.size(), asked);
}

TEST(DirectoryClient, EveryServerFailingReportsTheLast)
{
    TRig rig;
    rig.threeservers();
    DirectoryClient client(rig.http, rig.servers, "");
    StationsAnswer got;
    got.error = "not yet";
    client.search({}, [&](StationsAnswer answer) { got = std::move(answer); });
    rig.run();
    EXPECT_EQ(rig.http.sent.size(), 3u);
    EXPECT_EQ(got.error, "http://10.0.0.3: Connection refused");
}

TEST(DirectoryClient, NoServerFoundIsAMessageAndIsLookedForAgainLater)
{
    TRig rig;
    DirectoryClient client(rig.http, rig.servers, "");
    StationsAnswer got;
    client.search({}, [&](StationsAnswer answer) { got = std::move(answer); });
    rig.run();
    EXPECT_NE(got.error.find("DirectoryServer"), std::string::npos);
    // Finding no server is not remembered: with addresses now in place, the second search looks
    // again and sends to all three servers, while the first sent nothing.
    rig.threeservers();
    client.search({}, [&](StationsAnswer answer) { got = std::move(answer); });
    rig.run();
    EXPECT_EQ(rig.http.sent.size(), 3u);
}

TEST(DirectoryClient, NewSearchCancelsTheRunningOne)
{
    TRig rig;
    DirectoryClient client(rig.http, rig.servers, "http://127.0.0.1:9");
    DirectoryQuery first;
    first.name = "first";
    DirectoryQuery second;
    second.name = "second";
    rig.http.answers["http://127.0.0.1:9" + searchPath(first)] = {true, onestation, {}};
    rig.http.answers["http://127.0.0.1:9" + searchPath(second)] = {true, "[]", {}};
    std::vector<std::string> results;
    client.search(first, [&](StationsAnswer) { results.push_back("first"); });
    client.search(second, [&](StationsAnswer) { results.push_back("second"); });
    // The second search cancels the first at once, before any answer is released, so the first
    // callback never runs.
    EXPECT_EQ(rig.http.cancelled, 1);
    rig.run();
    EXPECT_EQ(results, std::vector<std::string>{"second"});

    client.search(first, [&](StationsAnswer) { results.push_back("cancelled"); });
    client.cancelSearch();
    // The cancelled search stops counting as running straight away, not when its request would
    // have ended.
    EXPECT_FALSE(client.searching());
    rig.run();
    EXPECT_EQ(results, std::vector<std::string>{"second"});
}

TEST(DirectoryClient, ChoicesAndClicks)
{
    TRig rig;
    DirectoryClient client(rig.http, rig.servers, "http://127.0.0.1:9");
    rig.http.answers["http://127.0.0.1:9" + choicesPath(ChoiceKind::countries)] = {
        true, R"([{"name":"Germany","iso_3166_1":"DE"}])", {}};
    ChoicesAnswer got;
    client.loadChoices(ChoiceKind::countries, [&](ChoicesAnswer answer) { got = std::move(answer); });
    client.countClick("../../json/stats");  // not an id: nothing is sent
    rig.run();
    ASSERT_EQ(got.choices.size(), 1u);
    EXPECT_EQ(rig.http.sent.size(), 1u);
}

TEST(DirectoryClient, ACancelledChoiceLoadEndsWithoutAnAnswer)
{
    TRig rig;
    DirectoryClient client(rig.http, rig.servers, "http://127.0.0.1:9");
    rig.http.answers["http://127.0.0.1:9" + choicesPath(ChoiceKind::tags)] = {true, R"([{"name":"jazz"}])", {}};
    int answers = 0;
    // The returned number stands for this one load, so cancelling it must leave the search started
    // next alone.
    const auto load = client.loadChoices(ChoiceKind::tags, [&](ChoicesAnswer) { ++answers; });
    client.search({}, [](StationsAnswer) {});
    client.cancelChoices(load);
    EXPECT_EQ(rig.http.cancelled, 1);
    client.cancelChoices(load);  // a second time, and an unknown number: nothing
    client.cancelChoices(12345);
    EXPECT_EQ(rig.http.cancelled, 1);
    EXPECT_TRUE(client.searching());  // the search goes on
    rig.run();
    EXPECT_EQ(answers, 0);
}

TEST(DirectoryClient, AnswersAfterTheClientIsGoneAreDropped)
{
    TRig rig;
    {
        // The inner scope ends the client with its request still open, while rig lives on and can
        // be asked what is left waiting.
        DirectoryClient client(rig.http, rig.servers, "http://127.0.0.1:9");
        client.search({}, [](StationsAnswer) { FAIL() << "called after the client ended"; });
    }
    EXPECT_EQ(rig.http.waiting(), 0u);
}
