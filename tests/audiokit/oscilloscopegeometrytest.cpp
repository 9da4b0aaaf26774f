/*
 * Checks the arithmetic that turns samples into screen points, without drawing anything.
 * channelplaces splits the client area into channel rectangles, channeltrace spreads a given
 * number of points over such a rectangle, and samplelevel gives the level of a sample; the model
 * holds the settings and returns the traces for a source. Points and levels are rounded to the
 * nearest whole number with exact halves going to the even one, whereas splitting the area
 * truncates.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audiokit/deerrors.h"
#include "audiokit/deoscilloscopegeometry.h"
#include "audiokit/deoscilloscopemodel.h"

namespace {

using TPoints = std::vector<TdePoint>;

struct TPlaceCase {
    TOscilloscopeLayout layout;
    std::vector<TdeChannelPlace> expected;
};

TEST(OscilloscopeGeometry, FiveLayouts)
{
    // Rectangles are given as left, top, right, bottom, and neighbouring places share the edge
    // coordinate: halving the width of 200 gives 0 to 100 and 100 to 200.
    const TdeRect client{0, 0, 200, 100};
    const auto L = TdeChannel::chLeft, R = TdeChannel::chRight;
    const std::vector<TPlaceCase> cases{
        {TOscilloscopeLayout::olLeftRight, {{L, {0, 0, 100, 100}}, {R, {100, 0, 200, 100}}}},
        {TOscilloscopeLayout::olTopBottom, {{L, {0, 0, 200, 50}}, {R, {0, 50, 200, 100}}}},
        {TOscilloscopeLayout::olLeftChannel, {{L, client}}},
        {TOscilloscopeLayout::olRightChannel, {{R, client}}},
        {TOscilloscopeLayout::olOverlay, {{L, client}, {R, client}}},
    };
    for (const auto& c : cases) {
        const auto places = channelplaces(client, c.layout);
        ASSERT_EQ(places.size(), c.expected.size());
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].Channel, c.expected[i].Channel);
            EXPECT_EQ(places[i].Rect, c.expected[i].Rect);
        }
    }
}

TEST(OscilloscopeGeometry, HalvesTruncate)
{
    // 101 / 2 truncates to 50, so the lower place gets the spare row: 50 rows above, 51 below.
    const auto places = channelplaces({0, 0, 201, 101}, TOscilloscopeLayout::olTopBottom);
    EXPECT_EQ(places[0].Rect, (TdeRect{0, 0, 201, 50}));
    EXPECT_EQ(places[1].Rect, (TdeRect{0, 50, 201, 101}));
}

// offset is the distance from the centre line; positive samples lead to larger coordinates.
struct TLevelCase {
    std::int16_t sample;
    int offset;
};

TEST(OscilloscopeGeometry, SampleLevelsInAHalfHeightOf25)
{
    // The offset is sample * 25 / 32768, rounded: 32767 gives 24.999, so 25; 16384 gives exactly
    // 12.5, so 12; 1000 gives 0.76, so 1.
    for (const TLevelCase c : {TLevelCase{32767, 25}, TLevelCase{-32768, -25}, TLevelCase{16384, 12},
                               TLevelCase{-16384, -12}, TLevelCase{0, 0}, TLevelCase{1000, 1}}) {
        EXPECT_EQ(samplelevel(c.sample, 25, 25), 25 + c.offset) << c.sample;
    }
}

TEST(OscilloscopeGeometry, TopBottomHorizontal100Points)
{
    std::vector<std::int16_t> data(400, 0);
    const auto places = channelplaces({0, 0, 200, 100}, TOscilloscopeLayout::olTopBottom);
    const TPoints left = channeltrace(data.data(), 400, places[0].Rect, 100, TOscilloscopeOrientation::ooHorizontal);
    const TPoints right = channeltrace(data.data(), 400, places[1].Rect, 100, TOscilloscopeOrientation::ooHorizontal);
    ASSERT_EQ(left.size(), 100u);
    EXPECT_EQ(left.front(), (TdePoint{0, 25}));
    // The first and last points lie on the rectangle's edges, so 100 points make 99 steps.
    EXPECT_EQ(left.back(), (TdePoint{200, 25}));
    EXPECT_EQ(right.front().Y, 75);
    // 200 / 99 per point, rounded halves to even: point 1 at 2.02 → 2, point 2 at 4.04 → 4
    EXPECT_EQ(left[1].X, 2);
    // 50 * 200 / 99 is 101.01.
    EXPECT_EQ(left[50].X, 101);
}

TEST(OscilloscopeGeometry, FewerSamplesThanPointsMakeAStaircase)
{
    std::vector<std::int16_t> data(50);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::int16_t>(i * 600);
    // Point k takes sample k * 50 / 200, truncated, so four points share one sample. The width of
    // 398 over 199 steps puts the points exactly 2 apart.
    const TPoints trace = channeltrace(data.data(), 50, {0, 0, 398, 100}, 200, TOscilloscopeOrientation::ooHorizontal);
    ASSERT_EQ(trace.size(), 200u);
    for (std::size_t k = 0; k < 200; ++k)
        ASSERT_EQ(trace[k].Y, samplelevel(data[k / 4], 50, 50)) << "point " << k;
    EXPECT_EQ(trace[199].X, 398);
}

TEST(OscilloscopeGeometry, MoreSamplesThanPointsSkip)
{
    std::vector<std::int16_t> data(1000);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::int16_t>(i * 30);
    // Point k takes sample k * 1000 / 10, and the 99 samples in between are skipped, not averaged.
    // The height of 65536 gives a half height of 32768, so a level is simply 32768 plus the
    // sample.
    const TPoints trace =
        channeltrace(data.data(), 1000, {0, 0, 90, 65536}, 10, TOscilloscopeOrientation::ooHorizontal);
    for (std::size_t k = 0; k < 10; ++k)
        ASSERT_EQ(trace[k].Y, 32768 + data[k * 100]) << k;
}

TEST(OscilloscopeGeometry, VerticalExchangesTheAxes)
{
    std::vector<std::int16_t> data{32767, -32768};
    // Time runs down and the level goes sideways: the width of 50 gives centre 35 and half width
    // 25, and the height of 99 over 9 steps gives 11 per point. With two samples, points 0 to 4
    // take the first and 5 to 9 the second.
    const TPoints trace = channeltrace(data.data(), 2, {10, 20, 60, 119}, 10, TOscilloscopeOrientation::ooVertical);
    ASSERT_EQ(trace.size(), 10u);
    EXPECT_EQ(trace[0], (TdePoint{35 + 25, 20}));  // positive samples right of the centre line
    EXPECT_EQ(trace[9], (TdePoint{35 - 25, 119}));
    EXPECT_EQ(trace[1].Y, 31);  // 20 + 11
}

TEST(OscilloscopeGeometry, RoundHalfEven)
{
    EXPECT_EQ(roundhalfeven(12.5L), 12);
    EXPECT_EQ(roundhalfeven(13.5L), 14);
    EXPECT_EQ(roundhalfeven(-12.5L), -12);
    EXPECT_EQ(roundhalfeven(2.51L), 3);
}

TEST(LevelBar, PositionsForPeaks)
{
    struct TCase {
        std::uint16_t peak;
        int position;
    };
    // The position is peak * 100 / 32768, rounded: 4096 gives 12.5, so 12; 12288 gives 37.5, so
    // 38; 164 gives 0.5005, so 1.
    for (const TCase c : {TCase{32767, 100}, TCase{16384, 50}, TCase{4096, 12}, TCase{0, 0}, TCase{12288, 38},
                          TCase{20480, 62}, TCase{164, 1}}) {
        EXPECT_EQ(levelbarposition(c.peak), c.position) << c.peak;
    }
}

TEST(OscilloscopeModel, NumberOfPointsAtLeastTen)
{
    TdeOscilloscopeModel model;
    EXPECT_EQ(model.NumberOfPoints(), 200);
    EXPECT_EQ(model.Layout, TOscilloscopeLayout::olTopBottom);
    EXPECT_EQ(model.Orientation, TOscilloscopeOrientation::ooHorizontal);
    try {
        model.SetNumberOfPoints(9);
        FAIL();
    } catch (const EOscilloscopeError& e) {
        EXPECT_STREQ(e.what(), "Invalid number of points.");
    }
    // The setter throws without storing, so the earlier 200 stays.
    EXPECT_EQ(model.NumberOfPoints(), 200);
    model.SetNumberOfPoints(10);
    EXPECT_EQ(model.NumberOfPoints(), 10);
}

TEST(OscilloscopeModel, NoSourceOrNoSamplesDrawsNothing)
{
    TdeOscilloscopeModel model;
    EXPECT_TRUE(model.Traces({0, 0, 10, 10}, nullptr).empty());
    // A control source that has received no data gives the same empty result as a null source.
    TdeAudioControlSource source;
    EXPECT_TRUE(model.Traces({0, 0, 10, 10}, &source).empty());
}

}  // namespace
