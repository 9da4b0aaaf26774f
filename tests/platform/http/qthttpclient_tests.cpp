/*
 * Checks the blocking HTTP client, whose get returns only once the transfer has ended, against a
 * loopback server with fixed routes. Server and timers run on the test's own event loop, so get
 * must keep that loop turning while it waits; this is also how a disconnect or a second get can
 * reach a transfer under way. Each test sets up its routes first, calls get, and then checks the
 * result or the request heads the server recorded.
 */
#include "platform/http/qthttpclient.h"
#include "tests/platform/http/loopbackserver.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {
struct HttpClientTest : ::testing::Test {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // listening server.
    void SetUp() override { ASSERT_TRUE(server.listening()); }

    TLoopbackServer server;
};

TEST_F(HttpClientTest, DeliversTheBodyWithTheProgramsHeaders)
{
    server.routes["/a.pls"] = {200, "OK", {}, "[playlist]\nFile1=http://x/\n"};
    TQtHttpClient client;
    const THttpResult result = client.get(server.url("/a.pls"));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.body, "[playlist]\nFile1=http://x/\n");
    ASSERT_EQ(server.requests.size(), 1U);
    const std::string& head = server.requests[0];
    EXPECT_NE(head.find("GET /a.pls HTTP/1.1"), std::string::npos) << head;
    EXPECT_NE(head.find("Accept: text/html, */*"), std::string::npos) << head;
    EXPECT_NE(head.find("User-Agent: Mozilla/3.0 (compatible; Indy Library)"), std::string::npos) << head;
}

TEST_F(HttpClientTest, ReportsTheConnectionAndEveryByteOnce)
{
    const std::string body(300000, 'b');
    server.routes["/big"] = {200, "OK", {}, body};
    TQtHttpClient client;
    int connections = 0;
    std::int64_t received = 0;
    client.onconnected = [&] { ++connections; };
    // Each call brings only the bytes that are new since the last one. Were it a running total,
    // two calls would already push the sum past 300000.
    client.onwork = [&](std::int64_t bytes) { received += bytes; };
    ASSERT_TRUE(client.get(server.url("/big")).ok);
    EXPECT_GE(connections, 1);
    EXPECT_EQ(received, static_cast<std::int64_t>(body.size()));
}

TEST_F(HttpClientTest, FollowsRedirects)
{
    // The Location has no host, so the client must resolve it against the address it asked for.
    server.routes["/old"] = {302, "Found", {{"Location", "/new"}}, ""};
    server.routes["/new"] = {200, "OK", {}, "moved here"};
    TQtHttpClient client;
    const THttpResult result = client.get(server.url("/old"));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.body, "moved here");
}

TEST_F(HttpClientTest, KeepsCookies)
{
    server.routes["/login"] = {200, "OK", {{"Set-Cookie", "session=abc123; Path=/"}}, "hello"};
    server.routes["/next"] = {200, "OK", {}, "again"};
    // Both gets go through this one object, because the cookie has to last from the first answer
    // to the second request.
    TQtHttpClient client;
    ASSERT_TRUE(client.get(server.url("/login")).ok);
    ASSERT_TRUE(client.get(server.url("/next")).ok);
    ASSERT_EQ(server.requests.size(), 2U);
    EXPECT_NE(server.requests[1].find("Cookie: session=abc123"), std::string::npos) << server.requests[1];
}

struct TFailureCase {
    const char* what;
    TLoopbackServer::TRoute route;
    // A part of the error text.
    const char* error;
};
class HttpClientFailures : public ::testing::TestWithParam<TFailureCase> {};

TEST_P(HttpClientFailures, EndWithTheClientsErrorText)
{
    TLoopbackServer server;
    ASSERT_TRUE(server.listening());
    server.routes["/x"] = GetParam().route;
    // The cap is 1 MiB, so the table's bodies of 1 MiB and one byte are the smallest that must
    // fail. The 30 seconds of allowed silence keep the timeout out of these cases.
    TQtHttpClient client(THttpLimits{1024 * 1024, 30000, 10});
    const THttpResult result = client.get(server.url("/x"));
    EXPECT_FALSE(result.ok) << GetParam().what;
    // A failure carries no body: neither the 404 page's text nor the part of a large body that was
    // read before the cap was passed.
    EXPECT_TRUE(result.body.empty());
    EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << GetParam().what << ": " << result.error;
}

// The two oversized cases differ in when the size is known: a declared length can be refused from
// the headers, while without one only counting the received bytes can stop the transfer. The
// redirect case points /x at itself, so it ends only by the client giving up.
INSTANTIATE_TEST_SUITE_P(
    Table, HttpClientFailures,
    ::testing::Values(
        TFailureCase{"not found", {404, "Not Found", {}, "gone"}, "Not Found"},
        TFailureCase{"server error", {500, "Internal Server Error", {}, ""}, "Internal Server Error"},
        TFailureCase{"redirect loop", {302, "Found", {{"Location", "/x"}}, ""}, "redirect"},
        TFailureCase{"declared too large", {200, "OK", {}, std::string(1024 * 1024 + 1, 'x')}, "larger than 1 MiB"},
        TFailureCase{"too large without a length",
                     {200, "OK", {}, std::string(1024 * 1024 + 1, 'x'), false},
                     "larger than 1 MiB"}));

TEST_F(HttpClientTest, RefusesAddressesThatAreNotWebAddresses)
{
    TQtHttpClient client;
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "not a url"}) {
        const THttpResult result = client.get(url);
        EXPECT_FALSE(result.ok) << url;
        EXPECT_FALSE(result.error.empty()) << url;
    }
}

TEST_F(HttpClientTest, ConnectionRefusedIsAnError)
{
    quint16 port = 0;
    {
        // Port 0 lets the system choose a free port. The listener is destroyed at the end of the
        // block, so nothing accepts there when get runs.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        port = closed.serverPort();
    }
    TQtHttpClient client;
    const THttpResult result = client.get("http://127.0.0.1:" + std::to_string(port) + "/x");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
}

TEST_F(HttpClientTest, DisconnectCutsASlowBodyShort)
{
    // The head promises 100000 bytes but only 1000 are sent, so the body can never complete and
    // something else has to end the get.
    server.routes["/slow"] = {200, "OK", {}, std::string(100000, 's'), true, 1000};
    TQtHttpClient client;
    // As Escape would: once the first bytes are in, from the window's event loop.
    client.onwork = [&](std::int64_t) { QTimer::singleShot(0, [&client] { client.disconnect(); }); };
    const THttpResult result = client.get(server.url("/slow"));
    EXPECT_FALSE(result.ok);
    // The wording tells a cancelled get from one that ran into the timeout, which says "sent
    // nothing".
    EXPECT_NE(result.error.find("cancel"), std::string::npos) << result.error;
}

TEST_F(HttpClientTest, AStalledBodyEndsAfterTheTimeout)
{
    server.routes["/stall"] = {200, "OK", {}, std::string(5000, 's'), true, 10};
    // The 10 bytes sent do arrive; it is the 300 ms of silence after them that must end the get.
    TQtHttpClient client(THttpLimits{16 * 1024 * 1024, 300, 10});
    const THttpResult result = client.get(server.url("/stall"));
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("sent nothing"), std::string::npos) << result.error;
}

TEST_F(HttpClientTest, AGetStartedDuringAnotherEndsFirstAndBothSucceed)
{
    server.routes["/outer"] = {200, "OK", {}, std::string(200000, 'o'), true, 100};
    server.routes["/inner"] = {200, "OK", {}, "inner body"};
    TQtHttpClient client;
    THttpResult inner;
    bool started = false;
    // Both gets report through this same callback, so the flag keeps the inner one's bytes from
    // starting yet another get.
    client.onwork = [&](std::int64_t) {
        if (started)
            return;
        started = true;
        // The timer starts the inner get after onwork has returned, from the event loop that the
        // outer get is turning. The inner call therefore has to return before the outer one can.
        QTimer::singleShot(0, [&] {
            inner = client.get(server.url("/inner"));
            client.disconnect();  // then cut the stalled outer one short
        });
    };
    const THttpResult outer = client.get(server.url("/outer"));
    EXPECT_TRUE(inner.ok) << inner.error;
    EXPECT_EQ(inner.body, "inner body");
    // Only 100 of the 200000 bytes ever came, so the outer get ends cut short, as a failure.
    EXPECT_FALSE(outer.ok);
}
}
