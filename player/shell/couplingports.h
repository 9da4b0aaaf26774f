#pragma once
#include "player/shell/layout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A top-level window of another program, as the desktop names it.
using TWindowId = std::uint32_t;

// The desktop's windows of other programs. Every operation tolerates a window that has gone
// meanwhile; without a desktop that can do this, no window is ever found.
class IWindowLink {
public:
    virtual ~IWindowLink() = default;
    virtual std::optional<TWindowId> findwindow(std::string_view title) = 0;
    // Places the window's outer top-left corner (its frame, where it has one), keeping its size.
    virtual void move(TWindowId window, int left, int top) = 0;
    // To the top of the window order, without taking the keyboard.
    virtual void raise(TWindowId window) = 0;
    virtual void minimise(TWindowId window) = 0;
    virtual void restore(TWindowId window) = 0;
    // The end request the recorder understands: it ends at once, without asking to close.
    virtual void requestend(TWindowId window) = 0;
    // True when the window has the keyboard (the desktop's active window).
    virtual bool isforeground(TWindowId window) = 0;
};

// Starts another program with an argument list (never through a shell). The started program is
// not the caller's child, so nothing is left behind when it ends. False when it could not start.
class IProgramLauncher {
public:
    virtual ~IProgramLauncher() = default;
    virtual bool startdetached(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

// The start-up timer: one interval at a time; starting it again restarts it with the new interval.
// Intervals reach 65535 minutes and more, beyond a 32-bit count of milliseconds.
class IStartupTimer {
public:
    virtual ~IStartupTimer() = default;
    virtual void start(std::int64_t milliseconds) = 0;
    virtual void stop() = 0;
};

// What the coupling needs of the player's own main window.
class IPlayerWindow {
public:
    virtual ~IPlayerWindow() = default;
    // The check mark of "Link to recorder application", read at each use.
    virtual bool linked() const = 0;
    virtual void setlinked(bool linked) = 0;
    virtual bool maximised() const = 0;
    virtual bool active() const = 0;
    // Screen pixels, frame included.
    virtual Bounds outerbounds() const = 0;
    virtual void raise() = 0;
    virtual void processmessages() = 0;
    virtual void showmessage(const std::string& text) = 0;
    // Chooses the Radio or TV view, which refills the station list.
    virtual void showstationkind(bool tv) = 0;
    // The list row that carries the station index, or nullopt when the list hides that station.
    virtual std::optional<int> rowofstation(int index) const = 0;
    // Selects the row, makes it the top row and plays it as the Play button does.
    virtual void playrow(int row) = 0;
    // Ends the player through its ordinary shut-down.
    virtual void quit() = 0;
};
