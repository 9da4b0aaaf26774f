#pragma once

// The main window's video panel, in which the engines that draw video show their pictures.
class IVideoPanel {
public:
    virtual ~IVideoPanel() = default;

    virtual void setpanelvisible(bool visible) = 0;
    // Waits the milliseconds while the window goes on processing its events, so an engine
    // stopped in the panel can settle.
    virtual void settle(int milliseconds) = 0;
};
