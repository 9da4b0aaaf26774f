#pragma once
#include "player/playback/nowplaying.h"

#include <functional>
#include <utility>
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

// A listener that hands each change to a function.
class NowPlayingCallback final : public INowPlayingListener {
public:
    using Changed = std::function<void(const TNowPlaying&, const TNowPlayingChanges&)>;
    explicit NowPlayingCallback(Changed changed) : m_changed(std::move(changed)) {}
    void nowplayingchanged(const TNowPlaying& now, const TNowPlayingChanges& changes) override
    {
        m_changed(now, changes);
    }

private:
    Changed m_changed;
};
