#pragma once
#include "player/playback/playbackengine.h"

#include <QtPlugin>

#include <memory>
#include <string>

class QWidget;

// What each engine module offers the player: its engine's name and one factory of the engine
// behind the playback port. A module is a plugin the player loads at run time, so the program
// itself links none of the engines' libraries; the interface name carries a version, and a module
// built for another one is not taken.

// Everything any engine may be made with; each takes what it needs.
struct EngineModuleContext {
    // The engine's own child of the video panel, for an engine that draws video.
    QWidget* surface = nullptr;
    // The sound is discarded instead of played.
    bool nullAudio = false;
    // A remote player's executable and its MPRIS name on the session bus.
    std::string executable;
    std::string busName;
};

class IEngineModule {
public:
    virtual ~IEngineModule() = default;
    // The engine's name in the engine table.
    virtual std::string engineName() const = 0;
    // Null when the engine cannot be set up on this machine.
    virtual std::unique_ptr<IPlaybackEngine> createEngine(const EngineModuleContext& context) = 0;
};

#define TARN_ENGINE_MODULE_IID "com.tarnbysoftware.tarntvradio.EngineModule/2"

Q_DECLARE_INTERFACE(IEngineModule, TARN_ENGINE_MODULE_IID)
