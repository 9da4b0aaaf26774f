/*
 * Stands in for the real engine: play and stop reach the shared log, while the source, visibility
 * and volume are only kept in fields.
 */
#pragma once
#include "player/playback/engines.h"
#include "tests/support/calllog.h"

#include <string>

class TFakeReal final : public IRealEngine {
public:
    explicit TFakeReal(TLog& log) : Flog(log) {}
    void setsource(const std::string& url) override { source = url; }
    /* Logs the source held at this moment, so setsource has to come before doplay. */
    void doplay() override { Flog.push_back("real.play " + source); }
    void dostop() override { Flog.push_back("real.stop"); }
    void setvisible(bool value) override { visible = value; }
    bool isvisible() const override { return visible; }
    int volume() const override { return vol; }
    void setvolume(int value) override { vol = value; }

    std::string source;
    bool visible = true;
    int vol = 100;

private:
    TLog& Flog;
};
