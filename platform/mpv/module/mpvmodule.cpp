// The libmpv engine as a module of its own, so the player links libmpv only when it loads it.
#include "platform/modules/enginemodules.h"
#include "player/playback/enginetable.h"
#include "platform/mpv/mpvengine.h"

#include <QObject>

class MpvModule : public QObject, public IEngineModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TARN_ENGINE_MODULE_IID)
    Q_INTERFACES(IEngineModule)
public:
    std::string engineName() const override { return std::string(mpvEngine); }
    std::unique_ptr<IPlaybackEngine> createEngine(const EngineModuleContext& context) override
    {
        return createMpvEngine(context.surface, MpvOptions{context.nullAudio ? "null" : "pulse", ""});
    }
};

#include "mpvmodule.moc"
