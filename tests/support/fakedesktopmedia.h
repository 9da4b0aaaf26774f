#pragma once
#include "player/playback/desktopmedia.h"

#include <string>
#include <vector>

// A player for the desktop's controls: records the commands, and its state is set by the test
// (setstate tells the listener, as the player would).
class TFakeDesktopMedia final : public IDesktopMedia {
public:
    TMediaState mediastate() const override { return state; }

    void setstate(const TMediaState& changed)
    {
        state = changed;
        if (onchanged)
            onchanged();
    }

    void play() override { commands.push_back("play"); }
    void pause() override { commands.push_back("pause"); }
    void playpause() override { commands.push_back("playpause"); }
    void stop() override { commands.push_back("stop"); }
    void next() override { commands.push_back("next"); }
    void previous() override { commands.push_back("previous"); }
    void setvolume(int percent) override { commands.push_back("volume " + std::to_string(percent)); }
    bool acceptsuri(const std::string&) const override { return accepting; }
    void openuri(const std::string& uri) override { commands.push_back("open " + uri); }
    void raise() override { commands.push_back("raise"); }
    void quit() override { commands.push_back("quit"); }

    TMediaState state;
    bool accepting = true;
    std::vector<std::string> commands;
};
