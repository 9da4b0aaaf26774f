#pragma once

// Panel1 of the main window, which holds both embedded engines.
class IVideoPanel {
public:
    virtual ~IVideoPanel() = default;

    virtual void setpanelvisible(bool visible) = 0;
    // Waits the milliseconds while the window goes on processing its events, so an engine
    // stopped in the panel can settle.
    virtual void settle(int milliseconds) = 0;
};
