#include "player/playback/remotetime.h"

#include <gtest/gtest.h>

namespace {
struct TTimeCase {
    long long milliseconds;
    const char* text;
};

class RemoteTimeTests : public ::testing::TestWithParam<TTimeCase> {};

TEST_P(RemoteTimeTests, HoursMinutesSecondsRoundedHalfToEven)
{
    EXPECT_EQ(formatremotetime(GetParam().milliseconds), GetParam().text) << GetParam().milliseconds;
}

INSTANTIATE_TEST_SUITE_P(Table, RemoteTimeTests,
                         ::testing::Values(TTimeCase{0, "00:00:00"}, TTimeCase{500, "00:00:00"},
                                           TTimeCase{501, "00:00:01"}, TTimeCase{1500, "00:00:02"},
                                           TTimeCase{2500, "00:00:02"}, TTimeCase{59999, "00:01:00"},
                                           TTimeCase{3725500, "01:02:06"}, TTimeCase{3724500, "01:02:04"},
                                           TTimeCase{360000000, "100:00:00"}, TTimeCase{-5, "00:00:00"}));
}
