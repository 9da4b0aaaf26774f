/*
 * Stands in for the player's main window: the getters return fields that a test sets, and the
 * commands only record, so a raise does not make the window active and a message opens nothing.
 */
#pragma once
#include "player/shell/couplingports.h"

#include <string>
#include <vector>

// The player's main window as the coupling sees it.
class TFakePlayerWindow final : public IPlayerWindow {
public:
    bool linked() const override { return link; }
    void setLinked(bool value) override { link = value; }
    bool maximised() const override { return ismaximised; }
    bool active() const override { return isactive; }
    Bounds outerBounds() const override { return bounds; }
    void raise() override { calls.push_back("raise player"); }
    void processPendingEvents() override { ++processed; }
    void showMessage(const std::string& text) override { messages.push_back(text); }

    bool link = true;
    bool ismaximised = false;
    bool isactive = true;
    Bounds bounds{100, 50, 700, 520};
    std::vector<std::string> messages;
    // Only raises land here; messages and event rounds are kept apart, so their order relative to
    // a raise is not recorded.
    std::vector<std::string> calls;
    int processed = 0;
};
