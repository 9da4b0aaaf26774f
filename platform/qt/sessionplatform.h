#pragma once

// Reads the session from the environment (QT_QPA_PLATFORM, WAYLAND_DISPLAY, XDG_SESSION_TYPE,
// DISPLAY) and sets QT_QPA_PLATFORM as sessionPlatform (common/sessionplatform.h) decides. Called
// before the application object is made.
void chooseSessionPlatform();
