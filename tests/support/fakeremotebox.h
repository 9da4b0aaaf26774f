/*
 * Keeps the state of the remote control box in fields, so a test can read what was last set and
 * choose what the getters report.
 */
#pragma once
#include "player/playback/remotebox.h"

#include <string>

// The control box's state as plain fields.
class TFakeRemoteBox final : public IRemoteBox {
public:
    void setboxvisible(bool value) override { shown = value; }
    bool boxvisible() const override { return shown; }
    void setcontrolsenabled(bool value) override { enabled = value; }
    bool controlsenabled() const override { return enabled; }
    void settimelabel(const std::string& text) override { timelabel = text; }
    void setvolumeslider(int position) override { slider = position; }
    bool mainwindowvisible() const override { return windowvisible; }
    void setPlayerName(const std::string& name) override { playerName = name; }

    bool shown = false;
    bool enabled = true;
    // Stays "?" until the first settimelabel, which tells an untouched label from an emptied one.
    std::string timelabel = "?";
    int slider = 255;
    bool windowvisible = true;
    std::string playerName;
};
