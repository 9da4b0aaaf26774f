/*
 * Checks the asynchronous HTTP client against a loopback server with fixed routes. startGet
 * returns an id at once; progress reports and the one final answer come later, from the event loop
 * that also runs the server. Most plain cases go through a helper that waits for the answer, while
 * the tests about order, cancelling and overlapping requests call startGet themselves and act from
 * inside its callbacks. An id given to cancel must silence both kinds of callback for that
 * request.
 */
#include "platform/http/qthttprequests.h"
#include "player/playback/httpdownload.h"
#include "tests/platform/http/loopbackserver.h"

#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace {
// The waits end as soon as their condition holds; the full 20 seconds pass only when something
// fails to happen.
constexpr int answerWaitMs = 20000;

// One GET to its end: done must not come inside startGet.
std::optional<HttpResult> getAndWait(QtHttpRequests& http, const std::string& url, HttpProgress progress = {})
{
    std::optional<HttpResult> result;
    http.startGet(
        url, std::string(downloadUserAgent), [&](HttpResult answer) { result = std::move(answer); },
        std::move(progress));
    // Tests below use the id that startGet returns inside their callbacks, which works only if no
    // callback runs before it has returned.
    EXPECT_FALSE(result) << "answered inside startGet";
    (void)QTest::qWaitFor([&] { return result.has_value(); }, answerWaitMs);
    return result;
}

struct HttpRequestsTest : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(server.listening()); }

    TLoopbackServer server;
    // Declared after the server, so the client is destroyed first, while the server still exists.
    QtHttpRequests http;
};

TEST_F(HttpRequestsTest, DeliversTheBodyWithTheProgramsHeaders)
{
    server.routes["/a.pls"] = {200, "OK", {}, "[playlist]\nFile1=http://x/\n"};
    const auto result = getAndWait(http, server.url("/a.pls"));
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->ok) << result->error;
    EXPECT_EQ(result->body, "[playlist]\nFile1=http://x/\n");
    ASSERT_EQ(server.requests.size(), 1U);
    const std::string& head = server.requests[0];
    EXPECT_NE(head.find("GET /a.pls HTTP/1.1"), std::string::npos) << head;
    EXPECT_NE(head.find("Accept: text/html, application/json, */*"), std::string::npos) << head;
    EXPECT_NE(head.find("User-Agent: Mozilla/3.0 (compatible; Indy Library)"), std::string::npos) << head;
}

TEST_F(HttpRequestsTest, ReportsTheConnectionAndEveryByteOnceBeforeTheAnswer)
{
    const std::string body(300000, 'b');
    server.routes["/big"] = {200, "OK", {}, body};
    int connections = 0;
    std::int64_t received = 0;
    // Starts at a value no byte count can have, so it cannot be mistaken for a real count.
    std::int64_t receivedAtAnswer = -1;
    std::optional<HttpResult> result;
    http.startGet(server.url("/big"), "t/1",
                  [&](HttpResult answer) {
                      // Takes the count at the moment of the answer. Bytes reported only
                      // afterwards would be missing here and make the comparison with 300000 fail.
                      receivedAtAnswer = received;
                      result = std::move(answer);
                  },
                  {[&] { ++connections; }, [&](std::int64_t bytes) { received += bytes; }});
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, answerWaitMs));
    ASSERT_TRUE(result->ok) << result->error;
    EXPECT_GE(connections, 1);
    EXPECT_EQ(receivedAtAnswer, static_cast<std::int64_t>(body.size()));
}

TEST_F(HttpRequestsTest, FollowsRedirects)
{
    server.routes["/old"] = {302, "Found", {{"Location", "/new"}}, ""};
    server.routes["/new"] = {200, "OK", {}, "moved here"};
    const auto result = getAndWait(http, server.url("/old"));
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->ok) << result->error;
    EXPECT_EQ(result->body, "moved here");
}

TEST_F(HttpRequestsTest, KeepsCookies)
{
    server.routes["/login"] = {200, "OK", {{"Set-Cookie", "session=abc123; Path=/"}}, "hello"};
    server.routes["/next"] = {200, "OK", {}, "again"};
    // value_or keeps a missing answer from being read out of an empty optional. Both requests
    // share the fixture's client, which has to hold the cookie between them.
    ASSERT_TRUE(getAndWait(http, server.url("/login")).value_or(HttpResult{}).ok);
    ASSERT_TRUE(getAndWait(http, server.url("/next")).value_or(HttpResult{}).ok);
    ASSERT_EQ(server.requests.size(), 2U);
    EXPECT_NE(server.requests[1].find("Cookie: session=abc123"), std::string::npos) << server.requests[1];
}

struct FailureCase {
    const char* what;
    TLoopbackServer::TRoute route;
    // A part of the error text.
    const char* error;
};
// Not built on the fixture above, since each case needs a client with its own limits; the test
// therefore makes and checks its own server.
class HttpRequestsFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(HttpRequestsFailures, EndWithTheClientsErrorText)
{
    TLoopbackServer server;
    ASSERT_TRUE(server.listening());
    server.routes["/x"] = GetParam().route;
    // With a cap of 1 MiB, a body one byte longer must fail. The silence limit of 30 seconds is
    // longer than the wait for the answer, so a timeout cannot pass for the expected error.
    QtHttpRequests http(HttpLimits{1024 * 1024, 30000, 10});
    const auto result = getAndWait(http, server.url("/x"));
    ASSERT_TRUE(result) << GetParam().what;
    EXPECT_FALSE(result->ok) << GetParam().what;
    // What was received before the failure is not handed on, be it an error page or the start of a
    // large body.
    EXPECT_TRUE(result->body.empty());
    EXPECT_NE(result->error.find(GetParam().error), std::string::npos) << GetParam().what << ": " << result->error;
}

// The large body comes once with a Content-Length, where the headers already show the excess, and
// once without, where only counting the bytes as they arrive can find it. /x redirecting to itself
// never reaches a page, so the client must stop by itself.
INSTANTIATE_TEST_SUITE_P(
    Table, HttpRequestsFailures,
    ::testing::Values(
        FailureCase{"not found", {404, "Not Found", {}, "gone"}, "Not Found"},
        FailureCase{"server error", {500, "Internal Server Error", {}, ""}, "Internal Server Error"},
        FailureCase{"redirect loop", {302, "Found", {{"Location", "/x"}}, ""}, "redirect"},
        FailureCase{"declared too large", {200, "OK", {}, std::string(1024 * 1024 + 1, 'x')}, "larger than 1 MiB"},
        FailureCase{"too large without a length",
                    {200, "OK", {}, std::string(1024 * 1024 + 1, 'x'), false},
                    "larger than 1 MiB"}));

TEST_F(HttpRequestsTest, RefusesAddressesThatAreNotWebAddresses)
{
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "not a url", "javascript:alert(1)"}) {
        const auto result = getAndWait(http, url);
        ASSERT_TRUE(result) << url;
        EXPECT_FALSE(result->ok) << url;
        EXPECT_FALSE(result->error.empty()) << url;
    }
    EXPECT_TRUE(server.requests.empty());
}

TEST_F(HttpRequestsTest, ConnectionRefusedIsAnError)
{
    quint16 port = 0;
    {
        // Borrows a free port from the system and gives it up again at the end of the block, which
        // leaves an address where nobody listens.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        port = closed.serverPort();
    }
    const auto result = getAndWait(http, "http://127.0.0.1:" + std::to_string(port) + "/x");
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_FALSE(result->error.empty());
}

TEST_F(HttpRequestsTest, ACancelledGetNeverAnswersNorReports)
{
    // Only 1000 of the 100000 declared bytes are sent, so the request is certain to be still open
    // when it is cancelled.
    server.routes["/slow"] = {200, "OK", {}, std::string(100000, 's'), true, 1000};
    server.routes["/quick"] = {200, "OK", {}, "quick"};
    bool answered = false;
    int reportsAfterCancel = 0;
    bool cancelled = false;
    // Declared before the call because the progress callback reads it; by the first report,
    // startGet has returned and filled it in.
    std::uint64_t request = 0;
    // As Escape would: once the first bytes are in, from the window's event loop.
    request = http.startGet(server.url("/slow"), "t/1", [&](HttpResult) { answered = true; },
                            {{}, [&](std::int64_t) {
                                 if (cancelled) {
                                     ++reportsAfterCancel;
                                     return;
                                 }
                                 // Set before cancel is called, so that a report made from within
                                 // cancel would count as one too many.
                                 cancelled = true;
                                 // The cancel comes from inside the request's own progress report,
                                 // so the client must cope with losing a request it is just
                                 // reporting on.
                                 http.cancel(request);
                                 http.cancel(request);  // twice is harmless
                             }});
    ASSERT_TRUE(QTest::qWaitFor([&] { return cancelled; }, answerWaitMs));
    // A later GET to the same server ends after anything the cancelled one could still have sent.
    const auto later = getAndWait(http, server.url("/quick"));
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->ok) << later->error;
    EXPECT_FALSE(answered);
    EXPECT_EQ(reportsAfterCancel, 0);
}

TEST_F(HttpRequestsTest, AStalledBodyEndsAfterTheTimeout)
{
    server.routes["/stall"] = {200, "OK", {}, std::string(5000, 's'), true, 10};
    // Needs its own client, as the fixture's has the default limits; here 300 ms of silence are
    // enough to give up.
    QtHttpRequests stalling(HttpLimits{16 * 1024 * 1024, 300, 10});
    const auto result = getAndWait(stalling, server.url("/stall"));
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_NE(result->error.find("sent nothing"), std::string::npos) << result->error;
}

TEST_F(HttpRequestsTest, AGetStartedDuringAnotherIsAnsweredWhileTheOtherWaits)
{
    // Stops after 100 bytes: enough for one progress report, from which the inner request starts,
    // and never enough for an answer.
    server.routes["/outer"] = {200, "OK", {}, std::string(200000, 'o'), true, 100};
    server.routes["/inner"] = {200, "OK", {}, "inner body"};
    bool outerAnswered = false;
    std::optional<HttpResult> inner;
    bool started = false;
    std::uint64_t outer = 0;
    outer = http.startGet(server.url("/outer"), "t/1", [&](HttpResult) { outerAnswered = true; },
                          {{}, [&](std::int64_t) {
                               // exchange returns the old value, so the first report passes and
                               // later ones return here.
                               if (std::exchange(started, true))
                                   return;
                               // Started directly from the outer request's report, with no timer
                               // between, so the client must accept a new request while it is in a
                               // callback.
                               http.startGet(server.url("/inner"), "t/1", [&](HttpResult answer) {
                                   inner = std::move(answer);
                                   // The outer id is read only when the inner answer comes, long
                                   // after the outer startGet has filled it in.
                                   http.cancel(outer);  // the stalled one is let go
                               });
                           }});
    ASSERT_TRUE(QTest::qWaitFor([&] { return inner.has_value(); }, answerWaitMs));
    EXPECT_TRUE(inner->ok) << inner->error;
    EXPECT_EQ(inner->body, "inner body");
    // The outer request gave no answer while the inner one ran, nor did cancelling it produce one.
    EXPECT_FALSE(outerAnswered);
}
}
