#pragma once
#include "player/shell/couplingports.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct xcb_connection_t;

// Other programs' top-level windows on the X11 display, through the window manager's EWMH
// messages where one runs and the plain core requests where none does. It keeps a connection of
// its own, opened when first needed (most runs never look for another window). Without a display
// every window search finds nothing, so every operation does nothing.
class X11WindowLink final : public IWindowLink {
public:
    // The display named by DISPLAY.
    X11WindowLink();
    explicit X11WindowLink(const std::string& display);
    ~X11WindowLink() override;
    X11WindowLink(const X11WindowLink&) = delete;
    X11WindowLink& operator=(const X11WindowLink&) = delete;

    // Connects first when it has not tried yet.
    bool connected();

    std::optional<WindowId> findWindow(std::string_view title) override;
    void move(WindowId window, int left, int top) override;
    void raise(WindowId window) override;
    void minimise(WindowId window) override;
    void restore(WindowId window) override;
    bool isForeground(WindowId window) override;

    // What the desktop shows of a window: its outer bounds (frame included) in screen pixels,
    // whether it is minimised, and the top-level windows from bottom to top.
    std::optional<Bounds> outerBounds(WindowId window);
    bool isMinimised(WindowId window);
    std::optional<std::vector<WindowId>> stackingOrder();

private:
    struct Atoms;
    // The connection, opened at the first call; false when there is none.
    bool connect();
    bool hasWindowManager();
    void sendToRoot(WindowId window, std::uint32_t type, std::array<std::uint32_t, 5> data);
    void finish();

    std::string m_display;
    bool m_attempted = false;
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> m_connection;
    std::uint32_t m_root = 0;
    std::unique_ptr<Atoms> m_atoms;
};

// A desktop without X11: no window is ever found, so nothing is ever done.
class NoWindowLink final : public IWindowLink {
public:
    std::optional<WindowId> findWindow(std::string_view) override { return std::nullopt; }
    void move(WindowId, int, int) override {}
    void raise(WindowId) override {}
    void minimise(WindowId) override {}
    void restore(WindowId) override {}
    bool isForeground(WindowId) override { return false; }
};
