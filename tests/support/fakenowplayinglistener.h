#pragma once
#include "player/playback/nowplaying.h"

#include <string>
#include <vector>

// Keeps every change it is told of, and each status text on its own.
class TFakeNowPlayingListener final : public INowPlayingListener {
public:
    struct TChange {
        TNowPlaying now;
        TNowPlayingChanges changes;
    };

    void nowplayingchanged(const TNowPlaying& now, const TNowPlayingChanges& changes) override
    {
        seen.push_back({now, changes});
        if (changes.status)
            statuses.push_back(now.status);
    }

    std::string status() const { return statuses.empty() ? std::string() : statuses.back(); }
    const TNowPlaying& last() const { return seen.back().now; }

    std::vector<TChange> seen;
    std::vector<std::string> statuses;
};
