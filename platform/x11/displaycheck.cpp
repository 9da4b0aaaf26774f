/*
 * Rules out from the environment the cases that need no X11 display, then makes a trial connection
 * and turns a failure into a message for the user.
 */
#include "platform/x11/displaycheck.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace {
// An unset variable and an empty one come out the same.
std::string_view variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}
}  // namespace

std::optional<std::string> x11DisplayProblem()
{
    const std::string_view platform = variable("QT_QPA_PLATFORM");
    if (!platform.empty() && platform.substr(0, 3) != "xcb")
        return std::nullopt;
    const std::string_view display = variable("DISPLAY");
    if (display.empty()) {
        // A Wayland session excuses a missing DISPLAY only when no platform was chosen: with xcb
        // asked for, it is still a problem.
        if (platform.empty() && !variable("WAYLAND_DISPLAY").empty())
            return std::nullopt;
        return "No display: DISPLAY is not set. Run the program in your graphical session, or set DISPLAY "
               "(and XAUTHORITY) as your session has them.";
    }
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screen);
    const int error = xcb_connection_has_error(connection);
    // xcb_connect returns an object even when it fails, so it is released either way, once the
    // error has been read.
    xcb_disconnect(connection);
    if (error == 0)
        return std::nullopt;
    return "Cannot open the display \"" + std::string(display) +
        "\": it refused the connection or is not there. When started from cron or another scheduler, set "
        "XAUTHORITY to your session's display cookie (echo $XAUTHORITY in your session shows it) as well as "
        "DISPLAY.";
}
