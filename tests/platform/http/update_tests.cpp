// The catalogue update through the real client against a loopback server.
#include "common/text.h"
#include "platform/http/qthttprequests.h"
#include "player/playback/stationupdate.h"
#include "tests/platform/http/loopbackserver.h"
#include "tests/support/calllog.h"
#include "tests/support/catalogues.h"
#include "tests/support/fakenoticedisplay.h"
#include "tests/support/fakestatusdisplay.h"

#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using ::testing::Contains;
using ::testing::HasSubstr;

namespace {
// 64 KiB, or 65536 bytes, is small enough for a file of 100 stations to pass it.
constexpr std::int64_t testcap = 64 * 1024;

// The members are declared in the order they depend on each other: updater uses downloads, the
// displays and the table, and downloads uses http, so each is built after what it needs and
// destroyed before it.
struct UpdateOverHttp : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(server.listening());
        fill(table, {{"A", 5, true}, {"B", 9}, {"C", 1}});
        // Kept as encoded bytes, so that one comparison later shows a change in anything the
        // encoding holds.
        before = encodeCatalogue(table);
    }

    // The update to its end, through the event loop.
    UpdateCounts runupdate()
    {
        std::optional<UpdateCounts> counts;
        updater.update(updateurl(server.base().substr(7)), [&](UpdateCounts merged) { counts = merged; });
        EXPECT_FALSE(counts) << "ended inside update";
        EXPECT_TRUE(QTest::qWaitFor([&] { return counts.has_value(); }, 20000));
        return counts.value_or(UpdateCounts{});
    }

    bool tableunchanged() const { return encodeCatalogue(table) == before; }

    TLoopbackServer server;
    TLog log;
    TFakeStatusDisplay status{log};
    TFakeNoticeDisplay notices{log};
    QtHttpRequests http{HttpLimits{testcap, 30000, 10}};
    HttpDownloads downloads{http, status};
    StationTable table;
    std::string before;
    int filllists = 0;
    // The callback only counts, which lets tests tell a merge that refreshed the list from a run
    // that left it alone.
    TStationUpdate updater{downloads, status, notices, table, [this] { ++filllists; }};
};

TEST_F(UpdateOverHttp, MergesThePublishersFileBehindARedirect)
{
    server.routes["/sware/files/stations.dat"] = {302, "Found", {{"Location", "/files/current.dat"}}, ""};
    // Against the table's A 5, B 9 and C 1: A 7 is newer and replaces its station, B 3 is older
    // and is ignored, and c and D are new, since names differ by case. That gives 1 updated, 2
    // added and 3 + 2 = 5 stations.
    server.routes["/files/current.dat"] = {200, "OK", {}, publisherfile({{"A", 7}, {"B", 3}, {"c", 1}, {"D", 2}})};
    const UpdateCounts counts = runupdate();
    EXPECT_EQ(counts.added, 2);
    EXPECT_EQ(counts.updated, 1);
    EXPECT_EQ(log.back(), "message Added 2 stations\r\rUpdated 1 station");
    EXPECT_EQ(filllists, 1);
    ASSERT_EQ(table.count(), 5);
    EXPECT_EQ(table.station(1).modified(), 7.0);
    EXPECT_TRUE(table.station(1).isFavorite()) << "the favourite mark is kept";
    EXPECT_EQ(table.station(2).modified(), 9.0) << "an older revision leaves the user's copy";
    EXPECT_EQ(table.station(4).name.text(), "c");
    EXPECT_EQ(table.station(5).name.text(), "D");
    EXPECT_THAT(status.statusbars, Contains("HTTP Connected"));
    // A file of four stations takes five blocks of 858 bytes, 4290 in all, so the text reads
    // "4,290 bytes received".
    EXPECT_THAT(status.statusbars, Contains(formatThousands(5 * 858) + " bytes received"));
    EXPECT_EQ(status.statusbars.back(), "");
    EXPECT_EQ(status.statusline(), "");
}

TEST_F(UpdateOverHttp, TheSameFileAgainIsTheMostRecentUpdate)
{
    // A and B carry the revisions the table already has, so nothing is newer. C is not in the file
    // and stays in the table all the same.
    server.routes["/sware/files/stations.dat"] = {200, "OK", {}, publisherfile({{"A", 5}, {"B", 9}})};
    runupdate();
    EXPECT_EQ(log.back(), "message You already have the most recent update");
    EXPECT_TRUE(tableunchanged());
}

struct TFailedCase {
    const char* what;
    TLoopbackServer::TRoute route;
    const char* error;
};
// Takes over the whole fixture and adds only the parameter, so each case starts from the same
// three stations.
class UpdateOverHttpFailures : public UpdateOverHttp, public ::testing::WithParamInterface<TFailedCase> {};

TEST_P(UpdateOverHttpFailures, ShowTheErrorAndChangeNothing)
{
    server.routes["/sware/files/stations.dat"] = GetParam().route;
    runupdate();
    ASSERT_FALSE(log.empty());
    EXPECT_THAT(log.back(), HasSubstr(GetParam().error)) << GetParam().what;
    EXPECT_TRUE(tableunchanged()) << GetParam().what;
    EXPECT_EQ(filllists, 0);
    EXPECT_EQ(status.statusbars.back(), "");
}

// By the same count of blocks, 100 stations make 101 * 858 = 86658 bytes, over the cap of 65536.
// One case declares that length and the other leaves it to be found while reading.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdateOverHttpFailures,
    ::testing::Values(
        TFailedCase{"404", {404, "Not Found", {}, "<html>missing</html>"}, "error "},
        TFailedCase{"not a catalogue",
                    {200, "OK", {}, "<html>" + std::string(4000, 'x') + "</html>"},
                    "message The downloaded file is not a station catalogue"},
        TFailedCase{"over the cap",
                    {200, "OK", {}, publisherfile(std::vector<TStationSpec>(100, {"X", 1}))},
                    "error The download is larger than"},
        TFailedCase{"over the cap, no length",
                    {200, "OK", {}, publisherfile(std::vector<TStationSpec>(100, {"X", 1})), false},
                    "error The download is larger than"},
        TFailedCase{"redirect loop", {302, "Found", {{"Location", "/sware/files/stations.dat"}}, ""}, "error "}));

TEST_F(UpdateOverHttp, AnEmptyBodyChangesNothingAndSaysSo)
{
    server.routes["/sware/files/stations.dat"] = {200, "OK", {}, ""};
    runupdate();
    // Looks through the whole log, as this message need not be the last entry.
    EXPECT_THAT(log, Contains("message The server sent an empty file; no station was changed"));
    EXPECT_TRUE(tableunchanged());
    EXPECT_EQ(status.statusline(), "");
}

TEST_F(UpdateOverHttp, EscapeCancelsASlowBodyQuietly)
{
    // Three stations make 4 * 858 = 3432 bytes, so a body that stops after 1000 leaves the
    // download open until it is cancelled.
    const std::string file = publisherfile({{"New", 1}, {"Newer", 2}, {"Newest", 3}});
    server.routes["/sware/files/stations.dat"] = {200, "OK", {}, file, true, 1000};
    bool finished = false;
    // Started directly, because runupdate would wait for an end that must not come.
    updater.update(updateurl(server.base().substr(7)), [&](UpdateCounts) { finished = true; });
    // Escape pressed once the first bytes have shown in the status bar.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return std::ranges::count(status.statusbars, "1,000 bytes received") > 0; }, 20000));
    // Marks the place in the log, so that the check below sees only what the cancel and the second
    // update add.
    const std::size_t logged = log.size();
    EXPECT_TRUE(downloads.cancelAll());
    // The updater must be free at once, without a turn of the event loop, or the next update could
    // not start.
    EXPECT_FALSE(updater.running());
    // Nothing more comes of it: no box, no merge; a later update still works.
    server.routes["/sware/files/stations.dat"] = {200, "OK", {}, publisherfile({{"A", 5}, {"B", 9}})};
    runupdate();
    EXPECT_FALSE(finished);
    // The first idle belongs to the cancel, with no message after it; the rest is the second
    // update from start to end.
    EXPECT_EQ(TLog(log.begin() + static_cast<std::ptrdiff_t>(logged), log.end()),
              (TLog{"idle", "busy", "idle", "message You already have the most recent update"}));
    EXPECT_TRUE(tableunchanged());
    EXPECT_EQ(status.statusbars.back(), "");
    EXPECT_EQ(status.statusline(), "");
}
}
