#pragma once
#include "player/playback/engines.h"

// The remote player when there is none to ask: not installed, never running, and every command
// goes nowhere. It stands in until the real one is loaded, and for good when it cannot be.
class TNoRemotePlayer final : public IRemotePlayer {
public:
    bool installed() const override { return false; }
    bool running() const override { return false; }
    TRemoteStatus status() const override { return TRemoteStatus::stopped; }
    long long time() const override { return -1; }
    int listlength() const override { return 0; }
    int volume() const override { return 0; }
    void setvolume(int) override {}
    void play() override {}
    void pause() override {}
    void stop() override {}
    void close() override {}
    void start(const std::string&) override {}
};
