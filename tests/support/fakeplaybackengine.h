#pragma once
#include "player/playback/playbackengine.h"
#include "tests/support/calllog.h"

#include <string>

// An engine that writes its commands into the shared log under its name ("mpv.play ADDRESS",
// "gstreamer.stop") and reports what the test makes it report.
class FakeEngine : public IPlaybackEngine {
public:
    FakeEngine(std::string name, TLog& log, EngineCapabilities capabilities = {.drawsVideo = true})
        : m_name(std::move(name)), m_log(log), m_capabilities(capabilities)
    {}
    EngineCapabilities capabilities() const override { return m_capabilities; }
    void play(const std::string& playAddress) override
    {
        address = playAddress;
        m_log.push_back(m_name + ".play " + playAddress);
    }
    void stop() override { m_log.push_back(m_name + ".stop"); }
    void setVisible(bool value) override { visible = value; }
    bool isVisible() const override { return visible; }
    int volume() const override { return vol; }
    void setVolume(int value) override { vol = value; }

    // What the engine reports as its own.
    void buffering(int percent) { onBuffering(percent); }
    void end(const EngineEnd& end) { onEnded(end); }

    // The address it was last given.
    std::string address;
    bool visible = true;
    int vol = 100;

protected:
    std::string m_name;
    TLog& m_log;

private:
    EngineCapabilities m_capabilities;
};

// The remote player, installed and not running; its volume and commands go to the log too
// ("mpris.setvolume 95", "mpris.quit").
class FakeRemotePlayer final : public FakeEngine, public IRemotePlayer {
public:
    explicit FakeRemotePlayer(TLog& log) : FakeEngine("mpris", log, {.remotePlayer = true}) {}
    void setVolume(int value) override
    {
        vol = value;
        m_log.push_back(m_name + ".setvolume " + std::to_string(value));
    }
    IRemotePlayer* remotePlayer() override { return this; }

    bool installed() const override { return isInstalled; }
    bool running() const override { return isRunning; }
    RemoteStatus status() const override { return state; }
    long long position() const override { return positionMs; }
    int listLength() const override { return entries; }
    std::string name() const override { return ownName; }
    void playCurrent() override { m_log.push_back(m_name + ".playcurrent"); }
    void pause() override { m_log.push_back(m_name + ".pause"); }
    void quit() override { m_log.push_back(m_name + ".quit"); }

    bool isInstalled = true;
    bool isRunning = false;
    RemoteStatus state = RemoteStatus::stopped;
    long long positionMs = -1;
    int entries = 1;
    std::string ownName = "Audacious";
};
