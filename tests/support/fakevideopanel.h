#pragma once
#include "player/playback/videopanel.h"
#include "tests/support/calllog.h"

#include <string>
#include <vector>

// The panel's visibility as a field; each wait goes to the shared log ("delay 5").
class TFakeVideoPanel final : public IVideoPanel {
public:
    explicit TFakeVideoPanel(TLog& log) : Flog(log) {}
    void setpanelvisible(bool value) override { shown = value; }
    void settle(int milliseconds) override { Flog.push_back("delay " + std::to_string(milliseconds)); }

    bool shown = false;

private:
    TLog& Flog;
};
