#pragma once
// Fake engines for the window tests: the window owns them, the test keeps an eye on them.
#include "player/ui/playbackcomponents.h"
#include "tests/player/playback/fakes.h"

#include <functional>
#include <memory>

namespace uitest {

class TFakeComponents {
public:
    TLog log;
    // Which engines can be made.
    bool withmedia = true;
    bool withreal = true;
    // Runs on the remote player as soon as it is made (before the window's start-up).
    std::function<void(TFakeRemote&)> setupremote;

    // Valid while the window that owns them lives.
    TFakeMedia* media = nullptr;
    TFakeReal* real = nullptr;
    TFakeRemote* remote = nullptr;

    TPlaybackComponents components()
    {
        TPlaybackComponents made;
        made.media = [this](QWidget*) -> std::unique_ptr<IMediaEngine> {
            if (!withmedia)
                return nullptr;
            auto engine = std::make_unique<TFakeMedia>(log);
            media = engine.get();
            return engine;
        };
        made.real = [this](QWidget*) -> std::unique_ptr<IRealEngine> {
            if (!withreal)
                return nullptr;
            auto engine = std::make_unique<TFakeReal>(log);
            real = engine.get();
            return engine;
        };
        made.remote = [this](const TPlaybackSettings&) -> std::unique_ptr<IRemotePlayer> {
            auto player = std::make_unique<TFakeRemote>(log);
            player->isinstalled = false;
            if (setupremote)
                setupremote(*player);
            remote = player.get();
            return player;
        };
        return made;
    }
};

// Both embedded engines present, no music player: the window starts without notices and
// without touching anything outside the test.
inline TPlaybackComponents quietcomponents()
{
    static TFakeComponents fakes;
    return fakes.components();
}

}  // namespace uitest
