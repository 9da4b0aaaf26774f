/*
 * Models a desktop as a map from window id to title, position and minimised state. A test adds
 * windows with open; findWindow gives the id by which the other calls act on them.
 */
#pragma once
#include "player/shell/couplingports.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// A desktop of windows by title; records what was done to them.
class TFakeWindowLink final : public IWindowLink {
public:
    struct TWindow {
        std::string title;
        int left = 0;
        int top = 0;
        bool minimised = false;
    };

    WindowId open(const std::string& title)
    {
        const WindowId id = Fnext++;
        windows[id] = TWindow{title};
        return id;
    }

    std::optional<WindowId> findWindow(std::string_view title) override
    {
        ++finds;
        // The map runs in id order, so of two windows with the same title the one opened first is
        // found. The title must match exactly.
        for (const auto& [id, window] : windows)
            if (window.title == title)
                return id;
        return std::nullopt;
    }
    void move(WindowId window, int left, int top) override
    {
        windows[window].left = left;
        windows[window].top = top;
        calls.push_back("move");
    }
    void raise(WindowId window) override
    {
        // Leaves foreground alone; the test sets that itself.
        raised.push_back(window);
        calls.push_back("raise");
    }
    void minimise(WindowId window) override { windows[window].minimised = true; }
    void restore(WindowId window) override { windows[window].minimised = false; }
    // False for every window while foreground is unset.
    bool isForeground(WindowId window) override { return foreground == window; }

    std::map<WindowId, TWindow> windows;
    std::optional<WindowId> foreground;
    std::vector<WindowId> raised;
    std::vector<std::string> calls;
    int finds = 0;

private:
    WindowId Fnext = 100;
};
