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

    TWindowId open(const std::string& title)
    {
        const TWindowId id = Fnext++;
        windows[id] = TWindow{title};
        return id;
    }

    std::optional<TWindowId> findwindow(std::string_view title) override
    {
        ++finds;
        for (const auto& [id, window] : windows)
            if (window.title == title)
                return id;
        return std::nullopt;
    }
    void move(TWindowId window, int left, int top) override
    {
        windows[window].left = left;
        windows[window].top = top;
        calls.push_back("move");
    }
    void raise(TWindowId window) override
    {
        raised.push_back(window);
        calls.push_back("raise");
    }
    void minimise(TWindowId window) override { windows[window].minimised = true; }
    void restore(TWindowId window) override { windows[window].minimised = false; }
    bool isforeground(TWindowId window) override { return foreground == window; }

    std::map<TWindowId, TWindow> windows;
    std::optional<TWindowId> foreground;
    std::vector<TWindowId> raised;
    std::vector<std::string> calls;
    int finds = 0;

private:
    TWindowId Fnext = 100;
};
