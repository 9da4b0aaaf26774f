/*
 * Computes each level from the step count, so rounding does not add up.
 */
#include "player/app/volumeramp.h"

VolumeRamp::VolumeRamp(ITimer& timer, IPlaybackVolume& volume) : m_timer(timer), m_volume(volume) {}

void VolumeRamp::start(int from, int to, std::function<void()> finished)
{
    m_from = from;
    m_to = to;
    m_step = 0;
    m_running = true;
    m_finished = std::move(finished);
    m_volume.setVolumePercent(from);
    m_timer.start();
}

void VolumeRamp::cancel()
{
    m_running = false;
    m_finished = nullptr;
    m_timer.stop();
}

void VolumeRamp::tick()
{
    if (!m_running)
        return;
    ++m_step;
    // From 80 to 0, step 15 gives 80 - 1200 / 30 = 40, and step 30 exactly 0.
    m_volume.setVolumePercent(m_from + (m_to - m_from) * m_step / rampSeconds);
    if (m_step < rampSeconds)
        return;
    m_running = false;
    m_timer.stop();
    // Moved out before the call, so the callback may start another ramp.
    if (auto finished = std::move(m_finished)) {
        m_finished = nullptr;
        finished();
    }
}
