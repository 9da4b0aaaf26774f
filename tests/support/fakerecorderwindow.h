/*
 * Stands in for the recorder's window by collecting what it is told, without displaying or ending
 * anything.
 */
#pragma once
#include "recorder/logic/recorderports.h"

#include <functional>
#include <string>
#include <vector>

class TFakeRecorderWindow final : public IRecorderWindow {
public:
    std::vector<std::string> messages;
    std::vector<std::string> errors;  // said on the error output
    int delayed = 0;
    bool ended = false;
    int exitcode = -1;
    int shown = 0;
    std::function<void()> onshow;
    void showstate() override
    {
        ++shown;
        // Runs after the count is raised, so the hook can tell from shown which showing it is in.
        if (onshow)
            onshow();
    }
    void showmessage(const std::string& text) override { messages.push_back(text); }
    void reporterror(const std::string& text) override { errors.push_back(text); }
    // Returns at once and adds up: delays of 100 and 50 leave 150.
    void delay(int milliseconds) override { delayed += milliseconds; }
    void endapplication(int code) override
    {
        ended = true;
        exitcode = code;
    }
};
