#include "player/playback/reconnectpolicy.h"
#include "tests/support/fakeclock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline std::ostream& operator<<(std::ostream& out, const TEndDecision& d)
{
    return out << "{action " << static_cast<int>(d.action) << ", \"" << d.error << "\", wait " << d.waitseconds << "}";
}

namespace {
const EngineEnd dropped{"", 0, false};
const EngineEnd refused{"Connection refused", 0, false};

struct ReconnectPolicy : ::testing::Test {
    // A stream chosen by the user that plays.
    void playfor(double seconds)
    {
        policy.playing();
        clock.advanceseconds(seconds);
    }

    TFakeClock clock;
    TReconnectPolicy policy{clock};
};

TEST_F(ReconnectPolicy, ALostStreamIsRetriedWithGrowingWaitsUpToHalfAMinute)
{
    policy.started();
    playfor(60);
    std::vector<int> waits;
    for (TEndDecision d = policy.ended(dropped); d.action == TEndAction::reconnect; d = policy.ended(refused)) {
        EXPECT_TRUE(policy.reconnecting());
        waits.push_back(d.waitseconds);
        clock.advanceseconds(d.waitseconds);
        if (waits.size() > 40)
            break;
    }
    // 1+2+4+8+16 = 31 s, then every 30 s until ten minutes have passed since the loss.
    std::vector<int> expected{1, 2, 4, 8, 16};
    for (int spent = 31; spent < 600; spent += 30)
        expected.push_back(30);
    EXPECT_EQ(waits, expected);
    EXPECT_FALSE(policy.reconnecting());
}

TEST_F(ReconnectPolicy, AfterTenMinutesTheLastErrorIsShown)
{
    policy.started();
    playfor(5);
    ASSERT_EQ(policy.ended(dropped).action, TEndAction::reconnect);
    clock.advanceseconds(599);
    ASSERT_EQ(policy.ended(refused).action, TEndAction::reconnect);
    clock.advanceseconds(1);
    EXPECT_EQ(policy.ended(refused), (TEndDecision{TEndAction::failed, "Connection refused", 0}));
    // Nothing is due afterwards.
    EXPECT_EQ(policy.ended(dropped).action, TEndAction::ignore);
}

TEST_F(ReconnectPolicy, WithoutAReasonTheLossItselfIsTheError)
{
    policy.started();
    playfor(5);
    ASSERT_EQ(policy.ended(dropped).action, TEndAction::reconnect);
    clock.advanceseconds(600);
    EXPECT_EQ(policy.ended(dropped), (TEndDecision{TEndAction::failed, "The connection was lost", 0}));
}

TEST(ReconnectPolicyEnds, EndsThatAreNotRetried)
{
    struct TCase {
        const char* what;
        bool played;
        EngineEnd end;
        TEndDecision decision;
    };
    const TCase cases[] = {
        {"a file's real end", true, {"", 0, true}, {TEndAction::finished, "", 0}},
        {"a file that ends before it played", false, {"", 0, true}, {TEndAction::finished, "", 0}},
        {"the server refuses the address", true, {"Not Found", 404, false}, {TEndAction::failed, "Not Found", 0}},
        {"forbidden",
         true,
         {"HTTP error 403 Forbidden", 403, false},
         {TEndAction::failed, "HTTP error 403 Forbidden", 0}},
        {"the first connection fails", false, refused, {TEndAction::failed, "Connection refused", 0}},
        {"a stream that ends before any sound", false, dropped, {TEndAction::failed, "The station sent no sound", 0}},
    };
    for (const TCase& c : cases) {
        TFakeClock clock;
        TReconnectPolicy policy(clock);
        policy.started();
        if (c.played)
            policy.playing();
        EXPECT_EQ(policy.ended(c.end), c.decision) << c.what;
        EXPECT_FALSE(policy.reconnecting()) << c.what;
    }
}

TEST_F(ReconnectPolicy, AServerErrorWhileLostIsRetried)
{
    policy.started();
    playfor(5);
    ASSERT_EQ(policy.ended(dropped).action, TEndAction::reconnect);
    EXPECT_EQ(policy.ended({"Internal Server Error", 500, false}).action, TEndAction::reconnect);
    EXPECT_EQ(policy.ended({"Not Found", 404, false}).action, TEndAction::failed);
}

TEST_F(ReconnectPolicy, StopAndANewChoiceEndTheRetries)
{
    policy.started();
    playfor(5);
    ASSERT_EQ(policy.ended(dropped).action, TEndAction::reconnect);
    policy.stopped();
    EXPECT_FALSE(policy.reconnecting());
    EXPECT_EQ(policy.ended(dropped).action, TEndAction::ignore);

    policy.started();
    playfor(5);
    ASSERT_EQ(policy.ended(dropped).action, TEndAction::reconnect);
    policy.started();  // another station
    EXPECT_FALSE(policy.reconnecting());
    EXPECT_EQ(policy.ended(refused).action, TEndAction::failed);
}

TEST_F(ReconnectPolicy, BriefPlayBetweenLossesKeepsCountingButSteadyPlayStartsAfresh)
{
    policy.started();
    playfor(60);
    EXPECT_EQ(policy.ended(dropped).waitseconds, 1);
    clock.advanceseconds(1);
    playfor(2);
    EXPECT_EQ(policy.ended(dropped).waitseconds, 2);
    clock.advanceseconds(2);
    playfor(2);
    EXPECT_EQ(policy.ended(dropped).waitseconds, 4);
    clock.advanceseconds(4);
    EXPECT_TRUE(policy.reconnecting());
    playfor(steadyplayseconds);
    EXPECT_FALSE(policy.reconnecting());
    EXPECT_EQ(policy.ended(dropped).waitseconds, 1);
}
}  // namespace
