/*
 * Stands in for the remote player: commands go to the shared log and queries answer from fields.
 * The two sides are not connected: start, play, pause, stop and close leave state, isrunning and
 * position as they are, so the test moves those itself.
 */
#pragma once
#include "player/playback/engines.h"
#include "tests/support/calllog.h"

#include <string>

class TFakeRemote final : public IRemotePlayer {
public:
    explicit TFakeRemote(TLog& log) : Flog(log) {}
    bool installed() const override { return isinstalled; }
    bool running() const override { return isrunning; }
    TRemoteStatus status() const override { return state; }
    long long time() const override { return position; }
    int listlength() const override { return entries; }
    int volume() const override { return vol; }
    void setvolume(int value) override
    {
        /* The one command that also changes a field, so volume() returns the new value; it is not
           clamped. */
        vol = value;
        Flog.push_back("remote.setvolume " + std::to_string(value));
    }
    void play() override { Flog.push_back("remote.play"); }
    void pause() override { Flog.push_back("remote.pause"); }
    void stop() override { Flog.push_back("remote.stop"); }
    void close() override { Flog.push_back("remote.close"); }
    void start(const std::string& url) override { Flog.push_back("remote.start " + url); }

    bool isinstalled = true;
    bool isrunning = false;
    TRemoteStatus state = TRemoteStatus::stopped;
    long long position = -1;
    int entries = 1;
    int vol = 255;

private:
    TLog& Flog;
};
