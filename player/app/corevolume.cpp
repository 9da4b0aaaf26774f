/*
 * Passes the volume between its users and the playback core, and holds in m_nextVolume a level set
 * while no engine plays, until a change of engine delivers it; -1 means none is held.
 */
#include "player/app/corevolume.h"

#include "player/playback/playercore.h"

namespace {
constexpr int fullVolume = 100;
}

CoreVolume::CoreVolume(PlayerCore& core) : m_core(core)
{
    m_core.addListener(*this);
}

CoreVolume::~CoreVolume()
{
    m_core.removeListener(*this);
}

int CoreVolume::volumePercent() const
{
    const int playing = m_core.nowPlaying().volume;
    if (playing >= 0)
        return playing;
    return m_nextVolume >= 0 ? m_nextVolume : fullVolume;
}

void CoreVolume::setVolumePercent(int percent)
{
    if (m_core.nowPlaying().engine.empty()) {
        m_nextVolume = percent;
        return;
    }
    m_nextVolume = -1;
    m_core.setVolumePercent(percent);
}

void CoreVolume::stopPlayback()
{
    m_core.stopPlayback();
}

void CoreVolume::nowplayingchanged(const TNowPlaying& now, const TNowPlayingChanges& changes)
{
    if (!changes.engine || now.engine.empty() || m_nextVolume < 0)
        return;
    const int volume = m_nextVolume;
    // Cleared before the call into the core, so that a notification raised by this volume change
    // finds nothing left to apply.
    m_nextVolume = -1;
    m_core.setVolumePercent(volume);
}
