/*
 * Records the settings an encoder is given and moves its state directly on run, stop, pause and
 * resume, without checking the state it was in. Tests can also set the state themselves, or make
 * run throw.
 */
#pragma once
#include "recorder/logic/recorderports.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class TFakeEncoder final : public IEncoder {
public:
    TEncoderStatus state = TEncoderStatus::idle;
    bool failrun = false;
    std::string filename;
    EncoderQuality quality;
    long long framelimit = -1;  // -1: never set
    std::string runfailure;  // what run throws when failrun is set
    int runs = 0, stops = 0;
    std::function<void()> onrun;

    TEncoderStatus status() const override { return state; }
    void setfilename(const std::string& name) override { filename = name; }
    void setquality(const EncoderQuality& q) override { quality = q; }
    void setframelimit(long long frames) override { framelimit = frames; }
    void run() override
    {
        // A failed run throws before anything changes: runs, state and onrun are untouched.
        if (failrun)
            throw std::runtime_error(runfailure.empty() ? "busy" : runfailure);
        ++runs;
        // Called while state still has its value from before the run; whatever the hook sets there
        // is overwritten with playing.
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
    std::string station;
    std::vector<std::string> titles;
    void setStation(const std::string& name) override { station = name; }
    void setTitle(const std::string& title) override { titles.push_back(title); }
};
