#pragma once
#include "player/app/volumeramp.h"
#include "player/playback/timerport.h"

// The sleep timer: playback stops after the minutes chosen, fading out over the last rampSeconds,
// and the volume the user had is set again for the next play.
class SleepTimer {
public:
    // wait: a one-shot timer for the time before the fade; ramp: the fade, on the same volume.
    SleepTimer(IDelayTimer& wait, VolumeRamp& ramp, IPlaybackVolume& volume);

    // Stops after the minutes from now (0: off, which also ends a fade under way and restores the
    // volume).
    void stopAfter(int minutes);
    // The minutes last chosen, 0 when off.
    int minutes() const { return m_minutes; }

private:
    void fadeOut();

    IDelayTimer& m_wait;
    VolumeRamp& m_ramp;
    IPlaybackVolume& m_volume;
    int m_minutes = 0;
    int m_restoreVolume = -1;
};
