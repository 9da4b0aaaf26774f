#include "player/playback/nowplayingnotice.h"

#include "player/playback/nowplayingname.h"

void TitleNotice::nowplayingchanged(const TNowPlaying& now, const TNowPlayingChanges& changes)
{
    if (changes.station)
        m_lastTitle.clear();
    if (!changes.title || now.title.empty() || now.title == m_lastTitle)
        return;
    m_lastTitle = now.title;
    if (!m_enabled || now.phase == PlaybackPhase::stopped || (m_ports.windowWatched && m_ports.windowWatched()))
        return;
    if (m_ports.notify)
        m_ports.notify(nowPlayingName(now), now.title);
}
