#include "player/shell/layout.h"

#include <gtest/gtest.h>

namespace {
constexpr int statuslabelheight = 13;

TMainLayout resized(int clientwidth, int clientheight, int outerwidth)
{
    TMainLayout layout = designedlayout(statuslabelheight);
    formresize(layout, clientwidth, clientheight, outerwidth);
    return layout;
}
}

TEST(FormResize, StacksTheLeftColumnAboveTheStatusBar)
{
    const TMainLayout layout = resized(671, 420, 686);
    EXPECT_EQ(layout.lb, (Bounds{13, 46, 220, 420 - 33 - 19 - 70}));
    EXPECT_EQ(layout.bandwidthcombo, (Bounds{14, 46 + 298 + 4, 106, 21}));
    EXPECT_EQ(layout.favonlycb, (Bounds{128, 348, 95, 19}));
    for (const Bounds& button : {layout.addbutton, layout.editbutton, layout.deletebutton, layout.playbutton})
        EXPECT_EQ(button.top, 348 + 21 + 5);
    EXPECT_EQ(layout.addbutton.bottom(), 395);
    EXPECT_LE(layout.addbutton.bottom(), 420 - layout.statusbarheight);
}

TEST(FormResize, CentresTheWinampBoxAndLinkRightOfTheButtons)
{
    const TMainLayout layout = resized(671, 420, 686);
    // Buttons end at 231; the middle of 231..671 is 451.
    EXPECT_EQ(layout.wacontrolbox, (Bounds{451 - 133, 46, 267, 69}));
    EXPECT_EQ(layout.addlabel, (Bounds{451 - 123, 374 + 11, 246, 15}));
}

TEST(FormResize, VideoPanelFollowsTheOuterWidthAndTheListHeight)
{
    const TMainLayout layout = resized(671, 420, 686);
    EXPECT_EQ(layout.panel1, (Bounds{250, 7 + statuslabelheight + 2, 686 - 250 - 30, 298 + 30}));

    const TMainLayout wide = resized(1500, 900, 1516);
    EXPECT_EQ(wide.panel1, (Bounds{250, 22, 1516 - 250 - 30, 900 - 122 + 30}));
    EXPECT_EQ(wide.wacontrolbox.left, 231 + (1500 - 231) / 2 - 133);
}

TEST(FormResize, LeavesTheFixedControlsAlone)
{
    const TMainLayout designed = designedlayout(statuslabelheight);
    const TMainLayout layout = resized(1200, 800, 1216);
    EXPECT_EQ(layout.groupbox1, designed.groupbox1);
    EXPECT_EQ(layout.statuslabel, designed.statuslabel);
    EXPECT_EQ(layout.lb.left, designed.lb.left);
    EXPECT_EQ(layout.lb.top, designed.lb.top);
    EXPECT_EQ(layout.lb.width, designed.lb.width);
    EXPECT_EQ(layout.addbutton.left, designed.addbutton.left);
    EXPECT_EQ(layout.playbutton.left, designed.playbutton.left);
    EXPECT_EQ(layout.bandwidthcombo.left, designed.bandwidthcombo.left);
}

TEST(FormResize, HalvesRoundTowardZero)
{
    struct Case {
        int clientwidth;
        int expectedmiddle;
    };
    // 231 is the right edge of the buttons.
    for (const Case c : {Case{672, 231 + 220}, Case{673, 231 + 221}, Case{100, 231 - 65}, Case{231, 231}}) {
        const TMainLayout layout = resized(c.clientwidth, 420, c.clientwidth + 15);
        EXPECT_EQ(layout.wacontrolbox.left, c.expectedmiddle - 133) << c.clientwidth;
        EXPECT_EQ(layout.addlabel.left, c.expectedmiddle - 123) << c.clientwidth;
    }
}

TEST(FormResize, IsTheSameWhenRepeated)
{
    TMainLayout layout = resized(800, 500, 815);
    const TMainLayout once = layout;
    formresize(layout, 800, 500, 815);
    EXPECT_EQ(layout, once);
}

TEST(CentredOrigin, HalvesRoundTowardZero)
{
    EXPECT_EQ(centredOrigin(1280, 1024, 686, 510), (Point{297, 257}));
    EXPECT_EQ(centredOrigin(1281, 1025, 686, 510), (Point{297, 257}));
    EXPECT_EQ(centredOrigin(600, 400, 1001, 511), (Point{-200, -55}));
}

TEST(AboutBox, CentredOnTheMainWindowAndThirtyFurther)
{
    EXPECT_EQ(aboutboxorigin({100, 50, 686, 510}, 268, 276), (Point{100 + 209 + 30, 50 + 117 + 30}));
    // Halves round toward zero, also for a box wider than the window.
    EXPECT_EQ(aboutboxorigin({0, 0, 101, 101}, 0, 0), (Point{80, 80}));
    EXPECT_EQ(aboutboxorigin({0, 0, 100, 100}, 301, 301), (Point{-100 + 30, -100 + 30}));
}
