#include "player/playback/nowplayinglisteners.h"

#include <algorithm>

void TNowPlayingListeners::add(INowPlayingListener& listener)
{
    if (!contains(&listener))
        Flisteners.push_back(&listener);
}

void TNowPlayingListeners::remove(INowPlayingListener& listener)
{
    std::erase(Flisteners, &listener);
}

void TNowPlayingListeners::notify(const TNowPlaying& now, const TNowPlayingChanges& changes)
{
    // A copy, since a listener may change the list while it is called.
    const std::vector<INowPlayingListener*> listeners = Flisteners;
    for (INowPlayingListener* listener : listeners)
        if (contains(listener))
            listener->nowplayingchanged(now, changes);
}

bool TNowPlayingListeners::contains(const INowPlayingListener* listener) const
{
    return std::find(Flisteners.begin(), Flisteners.end(), listener) != Flisteners.end();
}
