#pragma once
#include "player/app/volumeramp.h"
#include "player/playback/nowplaying.h"

class PlayerCore;

// The playback core's volume as the ramps see it. A volume set while nothing plays is kept and
// given to the engine that plays next, as soon as it starts.
class CoreVolume final : public IPlaybackVolume, public INowPlayingListener {
public:
    // Listens to the core while it lives; the core must outlive it.
    explicit CoreVolume(PlayerCore& core);
    ~CoreVolume() override;

    // The volume of what plays; when nothing does, the one kept for the next play, else full.
    int volumePercent() const override;
    void setVolumePercent(int percent) override;
    void stopPlayback() override;
    void nowplayingchanged(const TNowPlaying& now, const TNowPlayingChanges& changes) override;

private:
    PlayerCore& m_core;
    int m_nextVolume = -1;
};
