/*
 * Records status texts in two lists of its own, while the busy pointer goes to the shared log,
 * where its changes keep their order among other logged calls.
 */
#pragma once
#include "player/playback/statusdisplay.h"
#include "tests/support/calllog.h"

#include <string>
#include <vector>

// Keeps every text; the busy pointer's changes go to the shared log ("busy", "idle").
class TFakeStatusDisplay final : public IStatusDisplay {
public:
    explicit TFakeStatusDisplay(TLog& log) : Flog(log) {}
    void setstatusline(const std::string& text) override { statuslines.push_back(text); }
    void setstatusbar(const std::string& text) override { statusbars.push_back(text); }
    void setbusy(bool busy) override { Flog.push_back(busy ? "busy" : "idle"); }

    // Gives an empty text before the first one is set, since back() needs a non-empty vector.
    std::string statusline() const { return statuslines.empty() ? std::string() : statuslines.back(); }

    std::vector<std::string> statuslines;
    std::vector<std::string> statusbars;

private:
    TLog& Flog;
};
