#pragma once
#include <string>

// The answer of the "Component required" notice.
struct TNoticeAnswer {
    bool ok = false;  // closed with "&OK" (not with the close box)
    bool nomore = false;  // "Don't show this message again" checked
};

// The main window's message boxes: playback's own messages, a component's failure and the
// "Component required" notice.
class INoticeDisplay {
public:
    virtual ~INoticeDisplay() = default;

    // A message box with one text (playback's own messages).
    virtual void showmessage(const std::string& text) = 0;
    // The general error box, for a failure reported by a component (a failed download).
    virtual void showerror(const std::string& text) = 0;
    // The modal "Component required" notice, with a link to the engine's download page unless
    // downloadurl is empty.
    virtual TNoticeAnswer showcomponentnotice(const std::string& text, const std::string& downloadurl) = 0;
};
