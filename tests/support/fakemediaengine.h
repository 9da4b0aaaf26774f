/*
 * Logs play and close in the caller's TLog, so their order can be checked against other fakes
 * sharing it; volume and visibility are only stored, unclamped and unlogged. The log must outlive
 * this object.
 */
#pragma once
#include "player/playback/engines.h"
#include "tests/support/calllog.h"

#include <string>

class TFakeMedia final : public IMediaEngine {
public:
    explicit TFakeMedia(TLog& log) : Flog(log) {}
    void play(const std::string& url) override { Flog.push_back("media.play " + url); }
    void close() override { Flog.push_back("media.close"); }
    void setvisible(bool value) override { visible = value; }
    bool isvisible() const override { return visible; }
    int volume() const override { return vol; }
    void setvolume(int value) override { vol = value; }

    bool visible = true;
    int vol = 100;

private:
    TLog& Flog;
};
