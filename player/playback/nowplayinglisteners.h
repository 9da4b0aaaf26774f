#pragma once
#include "player/playback/nowplaying.h"

#include <vector>

// The observers of what plays. A listener may add or remove listeners, itself included, while it
// is told of a change; one removed meanwhile is not called any more.
class TNowPlayingListeners {
public:
    // A listener added twice is told once.
    void add(INowPlayingListener& listener);
    void remove(INowPlayingListener& listener);
    void notify(const TNowPlaying& now, const TNowPlayingChanges& changes);

private:
    bool contains(const INowPlayingListener* listener) const;

    std::vector<INowPlayingListener*> Flisteners;
};
