/*
 * Stands in for the encoder and the window behind the recorder's logic, keeping everything in
 * public fields. A test sets the fields that steer a call, runs the logic, then reads the counters
 * and the last values. The hooks run in the middle of a call, so a test can act or look at that
 * moment.
 */
#pragma once
#include "recorder/logic/recorderports.h"
#include "tests/support/fakeclock.h"
#include "tests/support/fakefolders.h"

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

class TFakeEncoder final : public IEncoder {
public:
    TEncoderStatus state = TEncoderStatus::idle;
    bool failrun = false;
    std::string filename;
    TEncoderQuality quality;
    long long framelimit = -1;  // -1: never set
    std::string runfailure;  // what run throws when failrun is set
    int runs = 0, stops = 0;
    std::function<void()> onrun;

    TEncoderStatus status() const override { return state; }
    void setfilename(const std::string& name) override { filename = name; }
    void setquality(const TEncoderQuality& q) override { quality = q; }
    void setframelimit(long long frames) override { framelimit = frames; }
    void run() override
    {
        // Throws before anything is counted, so a failed run leaves runs and state as they were.
        if (failrun)
            throw std::runtime_error(runfailure.empty() ? "busy" : runfailure);
        ++runs;
        // The hook still sees the state from before the run, and a state it sets is overwritten by
        // playing.
        if (onrun)
            onrun();
        state = TEncoderStatus::playing;
    }
    void stop() override
    {
        ++stops;
        state = TEncoderStatus::idle;
    }
    void pause() override { state = TEncoderStatus::paused; }
    void resume() override { state = TEncoderStatus::playing; }
};

class TFakeWindow final : public IRecorderWindow {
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
        if (onshow)
            onshow();
    }
    void showmessage(const std::string& text) override { messages.push_back(text); }
    void reporterror(const std::string& text) override { errors.push_back(text); }
    // Adds up without waiting: 200 and then 300 leave 500.
    void delay(int milliseconds) override { delayed += milliseconds; }
    void endapplication(int code) override
    {
        // Returns to the caller, so code after the call still runs.
        ended = true;
        exitcode = code;
    }
};
