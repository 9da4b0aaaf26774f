#pragma once
#include "player/playback/engines.h"
#include "player/shell/playbacksettings.h"

#include <functional>
#include <memory>

class QWidget;

// Where the main window's engines come from. Each embedded engine draws into the surface it is
// given (its own child of the video panel) and may be null when it cannot be made; the engine is
// then missing for the run.
struct TPlaybackComponents {
    std::function<std::unique_ptr<IMediaEngine>(QWidget* surface)> media;
    std::function<std::unique_ptr<IRealEngine>(QWidget* surface)> real;
    std::function<std::unique_ptr<IRemotePlayer>(const TPlaybackSettings& settings)> remote;
};

// The system's engines: libmpv, GStreamer's playbin and the MPRIS music player of the settings.
// Sound goes to the sound server; nullaudio discards it instead (for tests on machines without
// one).
TPlaybackComponents systemcomponents(bool nullaudio = false);
