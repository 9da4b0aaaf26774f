#pragma once
#include "player/playback/timerport.h"

#include <functional>

// The volume of what plays, in percent, and its end.
class IPlaybackVolume {
public:
    virtual ~IPlaybackVolume() = default;
    virtual int volumePercent() const = 0;
    virtual void setVolumePercent(int percent) = 0;
    virtual void stopPlayback() = 0;
};

// A ramp lasts this long, one step a second.
inline constexpr int rampSeconds = 30;
inline constexpr int rampTickMilliseconds = 1000;

// Moves the volume from one level to another in equal steps, one each tick of a repeating timer
// of one second: the first level at once, the last after rampSeconds ticks.
class VolumeRamp {
public:
    VolumeRamp(ITimer& timer, IPlaybackVolume& volume);

    // Replaces a ramp under way. finished is called after the last step.
    void start(int from, int to, std::function<void()> finished = {});
    // Leaves the volume where the ramp has brought it.
    void cancel();
    bool running() const { return m_running; }
    // The timer's tick.
    void tick();

private:
    ITimer& m_timer;
    IPlaybackVolume& m_volume;
    int m_from = 0;
    int m_to = 0;
    int m_step = 0;
    bool m_running = false;
    std::function<void()> m_finished;
};
