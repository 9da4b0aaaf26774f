#pragma once
#include "common/runoutcome.h"
#include "player/shell/layout.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A top-level window of another program, as the desktop names it.
using WindowId = std::uint32_t;

// The desktop's windows of other programs. Every operation tolerates a window that has gone
// meanwhile; without a desktop that can do this, no window is ever found.
class IWindowLink {
public:
    virtual ~IWindowLink() = default;
    virtual std::optional<WindowId> findWindow(std::string_view title) = 0;
    // Places the window's outer top-left corner (its frame, where it has one), keeping its size.
    virtual void move(WindowId window, int left, int top) = 0;
    // To the top of the window order, without taking the keyboard.
    virtual void raise(WindowId window) = 0;
    virtual void minimise(WindowId window) = 0;
    virtual void restore(WindowId window) = 0;
    // True when the window has the keyboard (the desktop's active window).
    virtual bool isForeground(WindowId window) = 0;
};

// The recorder's own channel: its single-instance socket, which takes a later copy's command line
// and answers with the outcome.
class IRecorderChannel {
public:
    virtual ~IRecorderChannel() = default;
    // True when a recorder is running and listens.
    virtual bool listening() = 0;
    // nullopt when no recorder listened within the wait.
    using Answered = std::function<void(const std::optional<HandOverAnswer>& answer)>;
    // Hands the words to the running recorder, waiting up to the given time for one to listen
    // (one that is still starting); the answer comes later, on the main thread.
    virtual void handOver(std::vector<std::string> words, std::chrono::milliseconds wait, Answered answered) = 0;
    // Asks a running recorder to end at once, completing its file; returns once it has been told
    // (the player may be ending).
    virtual void requestEnd() = 0;
};

// How asking for the recorder went.
enum class RecorderStart { alreadyRunning, started, notFound, failed };

// The recorder program as a scheduled recording needs it.
class IRecorderProgram {
public:
    virtual ~IRecorderProgram() = default;
    // Starts the recorder (without arguments) unless one is running already.
    virtual RecorderStart startRecorder(bool forRecordingRun) = 0;
    // Ends the recorder this player started, if it still runs; one it found running is left alone.
    virtual void endStartedRecorder() = 0;
};

// Starts another program with an argument list (never through a shell). The started program is
// not the caller's child, so nothing is left behind when it ends. False when it could not start.
class IProgramLauncher {
public:
    virtual ~IProgramLauncher() = default;
    virtual bool startDetached(const std::string& program, const std::vector<std::string>& arguments) = 0;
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
    virtual void setLinked(bool linked) = 0;
    virtual bool maximised() const = 0;
    virtual bool active() const = 0;
    // Screen pixels, frame included.
    virtual Bounds outerBounds() const = 0;
    virtual void raise() = 0;
    virtual void processPendingEvents() = 0;
    virtual void showMessage(const std::string& text) = 0;
};
