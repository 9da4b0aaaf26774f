/*
 * Checks two ways of fitting a frame into a screen area: one moves the frame and keeps its size,
 * the other keeps its corner and cuts its size.
 */
#include "common/windowplacement.h"

#include <gtest/gtest.h>

namespace {
const Bounds screen{0, 0, 1280, 1024};
const Bounds rightscreen{1280, 0, 1920, 1080};

struct TKeepCase {
    const char* what;
    Bounds frame;
    Bounds area;
    Bounds kept;
};
}

TEST(WindowPlacement, TheWholeFrameStaysOnItsScreen)
{
    // Past the right edge, left becomes 1280 - 700 = 580; on the second screen it is 1280 + 1920 -
    // 700 = 2500. For the tall frame 1024 - 1100 would be negative, so the top edge wins.
    const TKeepCase cases[] = {
        {"inside stays", {100, 237, 700, 531}, screen, {100, 237, 700, 531}},
        {"title bar above the top", {100, -20, 700, 531}, screen, {100, 0, 700, 531}},
        {"off the left", {-50, 100, 700, 531}, screen, {0, 100, 700, 531}},
        {"past the right", {1000, 100, 700, 531}, screen, {580, 100, 700, 531}},
        {"past the bottom", {100, 900, 700, 531}, screen, {100, 493, 700, 531}},
        {"taller than the screen keeps its title bar", {100, 50, 700, 1100}, screen, {100, 0, 700, 1100}},
        {"on the second screen", {3100, 100, 700, 531}, rightscreen, {2500, 100, 700, 531}},
        {"on the second screen, off its left", {1200, 100, 700, 531}, rightscreen, {1280, 100, 700, 531}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keepWithin(c.frame, c.area), c.kept) << c.what;
}

TEST(WindowPlacement, AResizePastTheEdgeIsClippedBack)
{
    // The width is cut to 1280 - 100 = 1180. In the last case only 280 by 224 is left, so the
    // minimum of 701 by 441 wins and the frame overhangs.
    const TKeepCase cases[] = {
        {"inside stays", {100, 100, 700, 531}, screen, {100, 100, 700, 531}},
        {"wider", {100, 100, 1400, 531}, screen, {100, 100, 1180, 531}},
        {"taller", {100, 100, 700, 1000}, screen, {100, 100, 700, 924}},
        {"never below the smallest size", {1000, 800, 800, 600}, screen, {1000, 800, 701, 441}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clipWithin(c.frame, c.area, 701, 441), c.kept) << c.what;
}
