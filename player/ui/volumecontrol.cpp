/*
 * Keeps a slider and the core's volume in step. Slider changes reach the core through
 * valueChanged, and the core's changes come back through nowplayingchanged, with the slider's
 * signals blocked so that they are not sent to the core again.
 */
#include "player/ui/volumecontrol.h"

#include "player/playback/playercore.h"

#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

namespace {
constexpr int volumeStep = 5;
// Shown while the core has no volume yet.
constexpr int fullVolume = 100;
}

VolumeControl::VolumeControl(PlayerCore& core, QSlider& slider) : m_core(core), m_slider(slider)
{
    m_slider.setRange(0, 100);
    m_slider.setSingleStep(volumeStep);
    m_slider.setPageStep(volumeStep * 2);
    showVolume(m_core.nowPlaying().volume);
    connect(&m_slider, &QSlider::valueChanged, this, [this](int percent) { m_core.setVolumePercent(percent); });
    m_core.addListener(*this);
}

VolumeControl::~VolumeControl()
{
    m_core.removeListener(*this);
}

void VolumeControl::stepUp()
{
    // Goes through the slider, so valueChanged carries the step to the core; from 98 it stops at
    // 100.
    m_slider.setValue(std::min(m_slider.value() + volumeStep, m_slider.maximum()));
}

void VolumeControl::stepDown()
{
    m_slider.setValue(std::max(m_slider.value() - volumeStep, m_slider.minimum()));
}

void VolumeControl::nowplayingchanged(const TNowPlaying& now, const TNowPlayingChanges& changes)
{
    if (changes.volume)
        showVolume(now.volume);
}

void VolumeControl::showVolume(int percent)
{
    const QSignalBlocker quiet(m_slider);
    m_slider.setValue(percent < 0 ? fullVolume : percent);
    m_slider.setToolTip(QStringLiteral("Volume %1%").arg(m_slider.value()));
}
