/*
 * Waits on a one-shot timer, then hands the fade to the ramp; m_restoreVolume is -1 except during
 * a fade.
 */
#include "player/app/sleeptimer.h"

SleepTimer::SleepTimer(IDelayTimer& wait, VolumeRamp& ramp, IPlaybackVolume& volume)
    : m_wait(wait), m_ramp(ramp), m_volume(volume)
{
    m_wait.ontimeout = [this] { fadeOut(); };
}

void SleepTimer::stopAfter(int minutes)
{
    m_wait.stop();
    if (m_restoreVolume >= 0) {
        m_ramp.cancel();
        m_volume.setVolumePercent(m_restoreVolume);
        m_restoreVolume = -1;
    }
    m_minutes = minutes > 0 ? minutes : 0;
    if (m_minutes == 0)
        return;
    // Ten minutes give 600 - 30 = 570 seconds of waiting before the fade.
    const int fadeStartSeconds = m_minutes * 60 - rampSeconds;
    m_wait.start(fadeStartSeconds * 1000);
}

void SleepTimer::fadeOut()
{
    m_restoreVolume = m_volume.volumePercent();
    m_ramp.start(m_restoreVolume, 0, [this] {
        // Playback stops first, so the restored volume belongs to the next play.
        m_volume.stopPlayback();
        m_volume.setVolumePercent(m_restoreVolume);
        m_restoreVolume = -1;
        m_minutes = 0;
    });
}
