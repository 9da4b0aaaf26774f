// The MPRIS client of the remote-controlled music player as a module of its own.
#include "platform/modules/enginemodules.h"
#include "player/playback/enginetable.h"
#include "platform/mpris/mprisplayer.h"

#include <QObject>

class MprisModule : public QObject, public IEngineModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TARN_ENGINE_MODULE_IID)
    Q_INTERFACES(IEngineModule)
public:
    std::string engineName() const override { return std::string(mprisEngine); }
    std::unique_ptr<IPlaybackEngine> createEngine(const EngineModuleContext& context) override
    {
        return std::make_unique<MprisPlayer>(QString::fromStdString(context.executable),
                                             QString::fromStdString(context.busName));
    }
};

#include "mprismodule.moc"
