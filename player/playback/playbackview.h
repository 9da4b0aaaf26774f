#pragma once
#include <string>

// The answer of the "Component required" notice.
struct TNoticeAnswer {
    bool ok = false;  // closed with "&OK" (not with the close box)
    bool nomore = false;  // "Don't show this message again" checked
};

// What playback needs from the main window: its status line and status bar, the video panel,
// the "WinAmp Control" box, message boxes and the busy pointer.
class IPlaybackView {
public:
    virtual ~IPlaybackView() = default;

    // statuslabel, above the video area.
    virtual void setstatusline(const std::string& text) = 0;
    // sStatusBar1, at the bottom: download progress only.
    virtual void setstatusbar(const std::string& text) = 0;

    // Panel1, which holds both embedded engines.
    virtual void setpanelvisible(bool visible) = 0;

    // The "WinAmp Control" box.
    virtual void setcontrolboxvisible(bool visible) = 0;
    virtual bool controlboxvisible() const = 0;
    // waplaybutton, wastopbutton and vol enabled or disabled together; waplaybutton's state.
    virtual void setwacontrolsenabled(bool enabled) = 0;
    virtual bool wacontrolsenabled() const = 0;
    virtual void setwatimelabel(const std::string& text) = 0;
    // Moves the volume slider (0 to 255). A change of position raises the slider's change
    // event, which the window hands to volChange, as when the user moves it.
    virtual void setvolumeslider(int position) = 0;

    // The main window is shown.
    virtual bool mainwindowvisible() const = 0;

    // A message box with one text (playback's own messages).
    virtual void showmessage(const std::string& text) = 0;
    // The general error box, for a failure reported by a component (a failed download).
    virtual void showerror(const std::string& text) = 0;
    // The modal "Component required" notice; the link to the engine's download page only when
    // showlink holds.
    virtual TNoticeAnswer showcomponentnotice(const std::string& text, bool showlink) = 0;

    // The busy (hourglass) pointer while a download runs; calls nest (downloads may).
    virtual void setbusy(bool busy) = 0;
    // Waits the milliseconds while the window goes on processing its events.
    virtual void delay(int milliseconds) = 0;
};
