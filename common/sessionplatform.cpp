/*
 * Chooses a Qt platform name from the session's flags; outside Wayland it returns nullopt, even
 * with X11.
 */
#include "common/sessionplatform.h"

std::optional<std::string> sessionPlatform(const SessionDisplays& session)
{
    if (session.platformChosen || !session.waylandSession)
        return std::nullopt;
    return session.x11Display ? "xcb" : "wayland";
}

bool isWaylandClient(std::string_view platformName)
{
    return platformName.starts_with("wayland");
}
