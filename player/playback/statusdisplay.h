#pragma once
#include <string>

// The main window's status line (above the video area), its status bar (download progress only)
// and the busy pointer.
class IStatusDisplay {
public:
    virtual ~IStatusDisplay() = default;

    // The status line, above the video area.
    virtual void setstatusline(const std::string& text) = 0;
    // The status bar at the bottom of the window: download progress only.
    virtual void setstatusbar(const std::string& text) = 0;
    // The busy (hourglass) pointer while a download runs; calls nest (downloads may).
    virtual void setbusy(bool busy) = 0;
};
