#include "common/sessionplatform.h"

#include <gtest/gtest.h>

TEST(SessionPlatform, AWaylandSessionRunsOnX11WhereItHasItAndTheUsersChoiceStands)
{
    const struct {
        SessionDisplays session;
        std::optional<std::string> platform;
    } cases[] = {
        // Neither Wayland nor a choice: Qt's own (X11 on an X11 desktop, whatever else elsewhere).
        {{.platformChosen = false, .waylandSession = false, .x11Display = true}, std::nullopt},
        {{.platformChosen = false, .waylandSession = false, .x11Display = false}, std::nullopt},
        // A Wayland session with Xwayland: X11, which docking needs.
        {{.platformChosen = false, .waylandSession = true, .x11Display = true}, "xcb"},
        // A Wayland session without X11: a Wayland client.
        {{.platformChosen = false, .waylandSession = true, .x11Display = false}, "wayland"},
        // The user's choice, in any session.
        {{.platformChosen = true, .waylandSession = true, .x11Display = true}, std::nullopt},
        {{.platformChosen = true, .waylandSession = true, .x11Display = false}, std::nullopt},
        {{.platformChosen = true, .waylandSession = false, .x11Display = true}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sessionPlatform(c.session), c.platform)
            << "chosen " << c.session.platformChosen << ", wayland " << c.session.waylandSession << ", x11 "
            << c.session.x11Display;
}

TEST(SessionPlatform, OnlyWaylandClientsCannotDock)
{
    for (const char* name : {"wayland", "wayland-egl", "wayland-brcm"})
        EXPECT_TRUE(isWaylandClient(name)) << name;
    for (const char* name : {"xcb", "offscreen", "minimal", "", "eglfs"})
        EXPECT_FALSE(isWaylandClient(name)) << name;
}
