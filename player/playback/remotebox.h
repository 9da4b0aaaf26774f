#pragma once
#include <string>

// The "Music player control" box of the main window, which controls the remote player.
class IRemoteBox {
public:
    virtual ~IRemoteBox() = default;

    virtual void setboxvisible(bool visible) = 0;
    virtual bool boxvisible() const = 0;
    // waplaybutton, wastopbutton and vol enabled or disabled together; waplaybutton's state.
    virtual void setcontrolsenabled(bool enabled) = 0;
    virtual bool controlsenabled() const = 0;
    virtual void settimelabel(const std::string& text) = 0;
    // Moves the volume slider (0 to 255). A change of position raises the slider's change
    // event, which the window hands to volChange, as when the user moves it.
    virtual void setvolumeslider(int position) = 0;
    // The main window is shown (the slider's changes count only then).
    virtual bool mainwindowvisible() const = 0;
    // The box's title names the remote player as it names itself; empty: the title alone.
    virtual void setPlayerName(const std::string& name) = 0;
};
