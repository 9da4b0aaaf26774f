#pragma once
#include "player/playback/engines.h"

#include <QString>
#include <QtPlugin>

#include <memory>

class QWidget;

// What each engine module offers the player: one factory of the engine behind its port. A module
// is a plugin the player loads at run time, so the program itself links none of the engines'
// libraries; the interface names carry a version, and a module built for another one is not
// taken.

// The first embedded engine (libmpv). nullaudio: the sound is discarded instead of played.
class IMediaEngineModule {
public:
    virtual ~IMediaEngineModule() = default;
    // Null when the engine cannot be set up on this machine.
    virtual std::unique_ptr<IMediaEngine> createengine(QWidget* surface, bool nullaudio) = 0;
};

// The second embedded engine (GStreamer's playbin).
class IRealEngineModule {
public:
    virtual ~IRealEngineModule() = default;
    virtual std::unique_ptr<IRealEngine> createengine(QWidget* surface, bool nullaudio) = 0;
};

// The remote-controlled music player: its executable and its MPRIS name on the session bus.
class IRemotePlayerModule {
public:
    virtual ~IRemotePlayerModule() = default;
    virtual std::unique_ptr<IRemotePlayer> createplayer(const QString& executable, const QString& busname) = 0;
};

#define TARN_MEDIAENGINEMODULE_IID "com.tarnbysoftware.tarntvradio.MediaEngineModule/1"
#define TARN_REALENGINEMODULE_IID "com.tarnbysoftware.tarntvradio.RealEngineModule/1"
#define TARN_REMOTEPLAYERMODULE_IID "com.tarnbysoftware.tarntvradio.RemotePlayerModule/1"

Q_DECLARE_INTERFACE(IMediaEngineModule, TARN_MEDIAENGINEMODULE_IID)
Q_DECLARE_INTERFACE(IRealEngineModule, TARN_REALENGINEMODULE_IID)
Q_DECLARE_INTERFACE(IRemotePlayerModule, TARN_REMOTEPLAYERMODULE_IID)
