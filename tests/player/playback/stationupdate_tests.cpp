/*
 * Checks a catalogue update from download to report: the file is fetched, merged into the station
 * table, and the outcome shown as a message or an error. The rig joins the updater to fake
 * requests and displays that write to one log, so the order of network and screen steps can be
 * compared. A request stays open until the test completes it, which leaves room to cancel it or
 * start another in between. The remaining tests cover the refusal of files that are not catalogues
 * and the building of the update address.
 */
#include "player/playback/stationupdate.h"
#include "tests/support/calllog.h"
#include "tests/support/catalogues.h"
#include "tests/support/fakehttprequests.h"
#include "tests/support/fakenoticedisplay.h"
#include "tests/support/fakestatusdisplay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

using ::testing::ElementsAre;

namespace {
struct TUpdateRig {
    // The starting table has one favourite station with the number 5. A publisher's file giving it
    // 6 updates it, while one giving 5 again changes nothing.
    TUpdateRig() { fill(table, {{"Mine", 5, true}}); }

    // The order of the members matters: the log comes before the fakes that write to it, and the
    // updater comes last because it is built from the displays, the downloads and the table.
    TLog log;
    TFakeStatusDisplay status{log};
    TFakeNoticeDisplay notices{log};
    FakeHttpRequests http{log};
    HttpDownloads downloads{http, status};
    StationTable table;
    // Counts the calls of the updater's redraw callback, which the tests expect only when the
    // merge changed the table.
    int filllists = 0;
    TStationUpdate updater{downloads, status, notices, table, [this] { ++filllists; }};

    // The update with its download answered; what the merge changed.
    UpdateCounts runUpdate(const std::string& url)
    {
        std::optional<UpdateCounts> counts;
        updater.update(url, [&](UpdateCounts merged) { counts = merged; });
        // The callback must not have run yet, as the request is still unanswered. An early end
        // would mean that the update reported a result without having the file.
        EXPECT_FALSE(counts) << "ended before the answer";
        http.completeAll();
        EXPECT_TRUE(counts) << "never ended";
        // value_or() avoids reading an empty optional when the callback never came; the failure
        // has already been recorded by the line before.
        return counts.value_or(UpdateCounts{});
    }
};

TEST(StationUpdate, MergesRedrawsAndReports)
{
    TUpdateRig rig;
    rig.http.results.push_back({true, publisherfile({{"Mine", 6}, {"New", 1}}), {}});
    rig.runUpdate("http://publisher.example/sware/files/stations.dat");
    // "idle" precedes the message, so the busy state is over by the time the report is shown.
    // "Mine" goes from 5 to 6 and counts as updated; "New" is unknown to the table and counts as
    // added.
    EXPECT_THAT(rig.log,
                ElementsAre("busy", "get http://publisher.example/sware/files/stations.dat", "idle",
                            "message Added 1 station\r\rUpdated 1 station"));
    EXPECT_THAT(rig.status.statuslines, ElementsAre("Checking for updated stations . . .", ""));
    EXPECT_EQ(rig.status.statusbars.back(), "");
    EXPECT_EQ(rig.filllists, 1);
    // The favourite mark is the user's own and must survive when the publisher's newer record is
    // merged in.
    EXPECT_TRUE(rig.table.station(1).isFavorite());
}

TEST(StationUpdate, NothingNewIsReportedWithoutRedrawing)
{
    TUpdateRig rig;
    rig.http.results.push_back({true, publisherfile({{"Mine", 5}}), {}});
    rig.runUpdate("http://p.example/x");
    EXPECT_EQ(rig.log.back(), "message You already have the most recent update");
    EXPECT_EQ(rig.filllists, 0);
    EXPECT_EQ(rig.status.statusline(), "");
}

// Every ending of an update ends the checking text and shows its report or its error.
struct TEndingCase {
    const char* what;
    HttpResult result;
    const char* shown;
};
class UpdateEnding : public ::testing::TestWithParam<TEndingCase> {};

TEST_P(UpdateEnding, EndsTheCheckingTextAndSaysWhatHappened)
{
    TUpdateRig rig;
    rig.http.results.push_back(GetParam().result);
    const auto counts = rig.runUpdate("http://p.example/x");
    EXPECT_EQ(rig.log.back(), GetParam().shown) << GetParam().what;
    // Two entries exactly: the checking text, then the empty one that clears it. A path that
    // forgot to clear it would leave the first entry standing alone.
    EXPECT_THAT(rig.status.statuslines, ElementsAre("Checking for updated stations . . .", "")) << GetParam().what;
    EXPECT_EQ(counts.added + counts.updated, 0);
    EXPECT_EQ(rig.table.count(), 1);
    EXPECT_EQ(rig.filllists, 0);
}

// A failed request is shown as an error with the request's own text, while an empty body arrives
// as a success and gets a message of its own, so that it isn't taken for an update without news.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdateEnding,
    ::testing::Values(
        TEndingCase{"server error",
                    {false, {}, "Error transferring - server replied: Not Found"},
                    "error Error transferring - server replied: Not Found"},
        TEndingCase{"cancelled", {false, {}, "Operation canceled"}, "error Operation canceled"},
        TEndingCase{"empty body", {true, {}, {}}, "message The server sent an empty file; no station was changed"},
        TEndingCase{"nothing new",
                    {true, publisherfile({{"Mine", 5}}), {}},
                    "message You already have the most recent update"}));

TEST(StationUpdate, NewStationsThatFindNoRoomAreToldWithTheirNumber)
{
    TUpdateRig rig;
    std::vector<TStationSpec> mine;
    for (int i = 0; i < maxStations; ++i)
        mine.push_back({"S" + std::to_string(i), 1});
    // Fills the table to its limit with names that differ from those in the file, so the five
    // incoming stations can only be additions and none of them finds room.
    fill(rig.table, mine);
    rig.http.results.push_back(
        {true, publisherfile({{"New 1", 1}, {"New 2", 1}, {"New 3", 1}, {"New 4", 1}, {"New 5", 1}}), {}});
    const auto counts = rig.runUpdate("http://p.example/x");
    EXPECT_EQ(rig.log.back(), "message 5 new stations could not be added: the station list is full (500)");
    EXPECT_EQ(counts.notAdded, 5);
    EXPECT_EQ(rig.table.count(), maxStations);
    EXPECT_EQ(rig.status.statusline(), "");
}

TEST(StationUpdate, EscapeEndsTheCheckQuietly)
{
    TUpdateRig rig;
    bool finished = false;
    rig.updater.update("http://p.example/x", [&](UpdateCounts) { finished = true; });
    EXPECT_TRUE(rig.updater.running());
    // Cancelling must end the update itself and not just the request: running() turns false at
    // once, and complete() then finds nothing to answer.
    EXPECT_TRUE(rig.downloads.cancelAll());
    EXPECT_FALSE(rig.updater.running());
    EXPECT_EQ(rig.http.complete(), 0);
    EXPECT_FALSE(finished);
    // The log ends with "idle" and holds no message or error, and the finish callback is not
    // called: a check the user broke off gets no report.
    EXPECT_THAT(rig.log, ElementsAre("busy", "get http://p.example/x", "cancel http://p.example/x", "idle"));
    EXPECT_THAT(rig.status.statuslines, ElementsAre("Checking for updated stations . . .", ""));
    EXPECT_EQ(rig.status.statusbars.back(), "");
    EXPECT_EQ(rig.table.count(), 1);
}

TEST(StationUpdate, ASecondUpdateReplacesTheOneRunning)
{
    TUpdateRig rig;
    rig.updater.update("http://p.example/first");
    rig.http.results.push_back({true, publisherfile({{"Mine", 5}}), {}});
    rig.runUpdate("http://p.example/second");
    // The first request is cancelled and its busy state ended before the second begins, so the two
    // never overlap and only the second one reports.
    EXPECT_THAT(rig.log,
                ElementsAre("busy", "get http://p.example/first", "cancel http://p.example/first", "idle", "busy",
                            "get http://p.example/second", "idle", "message You already have the most recent update"));
}

struct TUrlCase {
    const char* server;
    const char* url;
};
class UpdateUrl : public ::testing::TestWithParam<TUrlCase> {};

TEST_P(UpdateUrl, TheFixedPathOnTheServer)
{
    EXPECT_EQ(updateurl(GetParam().server), GetParam().url);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UpdateUrl,
    ::testing::Values(TUrlCase{"www.tarnbysoftware.com", "http://www.tarnbysoftware.com/sware/files/stations.dat"},
                      TUrlCase{"127.0.0.1:8080", "http://127.0.0.1:8080/sware/files/stations.dat"},
                      TUrlCase{"https://mirror.example/", "https://mirror.example/sware/files/stations.dat"},
                      TUrlCase{"http://mirror.example", "http://mirror.example/sware/files/stations.dat"}));
}

namespace {
// A body that downloads successfully but isn't a catalogue, with a label used in failure messages.
struct TNotCatalogueCase {
    const char* what;
    std::string body;
};
class NotACatalogue : public ::testing::TestWithParam<TNotCatalogueCase> {};

TEST_P(NotACatalogue, IsRefusedAndChangesNothing)
{
    TUpdateRig rig;
    rig.http.results.push_back({true, GetParam().body, {}});
    const auto counts = rig.runUpdate("http://p.example/x");
    EXPECT_EQ(rig.log.back(), "message The downloaded file is not a station catalogue; no station was changed")
        << GetParam().what;
    EXPECT_EQ(counts.added + counts.updated, 0);
    EXPECT_EQ(rig.table.count(), 1);
    EXPECT_EQ(rig.filllists, 0);
    EXPECT_EQ(rig.status.statusline(), "");
}

// The page is over 3000 bytes, longer than the 858 that the last case cuts off as the header, so
// size alone can't be the reason to refuse it. The last case leaves real station data, which still
// must not be read without its header.
INSTANTIATE_TEST_SUITE_P(
    Table, NotACatalogue,
    ::testing::Values(TNotCatalogueCase{"an html page", "<html><body>" + std::string(3000, 'x') + "</body></html>"},
                      TNotCatalogueCase{"one byte", "x"},
                      TNotCatalogueCase{"a catalogue without its header", publisherfile({{"A", 1}}).substr(858)}));

// A file with a header and no stations is valid, unlike an empty or headerless one, so it gets the
// ordinary answer for nothing new.
TEST(StationUpdate, AHeaderAloneIsTheMostRecentUpdate)
{
    TUpdateRig rig;
    rig.http.results.push_back({true, publisherfile({}), {}});
    rig.runUpdate("http://p.example/x");
    EXPECT_EQ(rig.log.back(), "message You already have the most recent update");
}
}
