#pragma once
#include <optional>
#include <string>
#include <string_view>

// What the desktop session offers a graphical program, as its environment tells.
struct SessionDisplays {
    // QT_QPA_PLATFORM is set: the user chose Qt's platform.
    bool platformChosen = false;
    // WAYLAND_DISPLAY is set, or XDG_SESSION_TYPE is "wayland".
    bool waylandSession = false;
    // DISPLAY is set: an X11 server (Xwayland in a Wayland session) is there.
    bool x11Display = false;
};

// The Qt platform to ask for before the application object is made, or nullopt to leave Qt its
// own choice. In a Wayland session that offers X11 the programs run on X11 ("xcb"), because
// docking, raising and the video panel need X11 windows; in one without X11 they run as Wayland
// clients ("wayland"). The user's own choice always stands.
std::optional<std::string> sessionPlatform(const SessionDisplays& session);

// True for Qt's Wayland client platforms ("wayland", "wayland-egl", ...): their windows cannot be
// found, moved or raised by another program, so the recorder cannot be docked.
bool isWaylandClient(std::string_view platformName);

// The status line's word for that, said once when the player's window first shows.
inline constexpr std::string_view noDockingText =
    "Docking the recorder is not available in this session: it has no X11 (Xwayland).";
