/*
 * Checks the arithmetic that places the main window's controls and centres windows. A layout
 * starts from the designed positions and resizeLayout() then changes it in place from the client
 * size and the outer width. The left column hangs on the client height, the remote player box and
 * sponsor label on the client width, and the video panel on the outer width. Expected values are
 * spelled out as sums so the offsets stay visible.
 */
#include "player/shell/layout.h"

#include <gtest/gtest.h>

namespace {
constexpr int statuslabelheight = 13;

MainLayout resized(int clientwidth, int clientheight, int outerwidth)
{
    MainLayout layout = designedLayout(statuslabelheight);
    resizeLayout(layout, clientwidth, clientheight, outerwidth);
    return layout;
}
}

TEST(FormResize, StacksTheLeftColumnAboveTheStatusBar)
{
    const MainLayout layout = resized(671, 420, 686);
    // The list takes what the height leaves: 420 - 33 - 19 - 70 = 298. The rows below follow from
    // its bottom edge, 46 + 298 = 344, so the boxes start at 348 and the buttons at 374.
    EXPECT_EQ(layout.stationList, (Bounds{13, 46, 220, 420 - 33 - 19 - 70}));
    EXPECT_EQ(layout.bandwidthBox, (Bounds{14, 46 + 298 + 4, 106, 21}));
    EXPECT_EQ(layout.favoritesOnlyBox, (Bounds{128, 348, 95, 19}));
    for (const Bounds& button : {layout.addButton, layout.editButton, layout.deleteButton, layout.playButton})
        EXPECT_EQ(button.top, 348 + 21 + 5);
    EXPECT_EQ(layout.addButton.bottom(), 395);
    EXPECT_LE(layout.addButton.bottom(), 420 - layout.statusBarHeight);
}

TEST(FormResize, CentresTheWinampBoxAndLinkRightOfTheButtons)
{
    const MainLayout layout = resized(671, 420, 686);
    // Buttons end at 231; the middle of 231..671 is 451.
    EXPECT_EQ(layout.remotePlayerBox, (Bounds{451 - 133, 46, 267, 69}));
    EXPECT_EQ(layout.sponsorLabel, (Bounds{451 - 123, 374 + 11, 246, 15}));
}

TEST(FormResize, VideoPanelFollowsTheOuterWidthAndTheListHeight)
{
    const MainLayout layout = resized(671, 420, 686);
    EXPECT_EQ(layout.videoPanel, (Bounds{250, 7 + statuslabelheight + 2, 686 - 250 - 30, 298 + 30}));

    // At a height of 900 the list is 900 - 122 = 778 high, where 122 is the same 33 + 19 + 70, and
    // the panel is 30 higher than that.
    const MainLayout wide = resized(1500, 900, 1516);
    EXPECT_EQ(wide.videoPanel, (Bounds{250, 22, 1516 - 250 - 30, 900 - 122 + 30}));
    EXPECT_EQ(wide.remotePlayerBox.left, 231 + (1500 - 231) / 2 - 133);
}

TEST(FormResize, LeavesTheFixedControlsAlone)
{
    const MainLayout designed = designedLayout(statuslabelheight);
    const MainLayout layout = resized(1200, 800, 1216);
    EXPECT_EQ(layout.kindBox, designed.kindBox);
    EXPECT_EQ(layout.statusLine, designed.statusLine);
    EXPECT_EQ(layout.stationList.left, designed.stationList.left);
    EXPECT_EQ(layout.stationList.top, designed.stationList.top);
    EXPECT_EQ(layout.stationList.width, designed.stationList.width);
    EXPECT_EQ(layout.addButton.left, designed.addButton.left);
    EXPECT_EQ(layout.playButton.left, designed.playButton.left);
    EXPECT_EQ(layout.bandwidthBox.left, designed.bandwidthBox.left);
}

TEST(FormResize, HalvesRoundTowardZero)
{
    struct Case {
        int clientwidth;
        int expectedmiddle;
    };
    // 231 is the right edge of the buttons.
    for (const Case c : {Case{672, 231 + 220}, Case{673, 231 + 221}, Case{100, 231 - 65}, Case{231, 231}}) {
        const MainLayout layout = resized(c.clientwidth, 420, c.clientwidth + 15);
        EXPECT_EQ(layout.remotePlayerBox.left, c.expectedmiddle - 133) << c.clientwidth;
        EXPECT_EQ(layout.sponsorLabel.left, c.expectedmiddle - 123) << c.clientwidth;
    }
}

TEST(FormResize, IsTheSameWhenRepeated)
{
    MainLayout layout = resized(800, 500, 815);
    const MainLayout once = layout;
    // Resizing an already resized layout must not add up offsets, since the same object is laid
    // out again and again.
    resizeLayout(layout, 800, 500, 815);
    EXPECT_EQ(layout, once);
}

TEST(CentredOrigin, HalvesRoundTowardZero)
{
    EXPECT_EQ(centredOrigin(1280, 1024, 686, 510), (Point{297, 257}));
    EXPECT_EQ(centredOrigin(1281, 1025, 686, 510), (Point{297, 257}));
    // A window larger than the screen gets a negative origin: (600 - 1001) / 2 = -200 and (400 -
    // 511) / 2 = -55.
    EXPECT_EQ(centredOrigin(600, 400, 1001, 511), (Point{-200, -55}));
}

TEST(AboutBox, CentredOnTheMainWindowAndThirtyFurther)
{
    EXPECT_EQ(aboutBoxOrigin({100, 50, 686, 510}, 268, 276), (Point{100 + 209 + 30, 50 + 117 + 30}));
    // Halves round toward zero, also for a box wider than the window.
    EXPECT_EQ(aboutBoxOrigin({0, 0, 101, 101}, 0, 0), (Point{80, 80}));
    // The half is rounded before the 30 is added: (100 - 301) / 2 = -100, then -70.
    EXPECT_EQ(aboutBoxOrigin({0, 0, 100, 100}, 301, 301), (Point{-100 + 30, -100 + 30}));
}
