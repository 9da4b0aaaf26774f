// The GStreamer engine as a module of its own, so the player links GStreamer only when it loads it.
#include "platform/gst/gstengine.h"
#include "platform/modules/enginemodules.h"
#include "player/playback/enginetable.h"

#include <QObject>

class GstModule : public QObject, public IEngineModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TARN_ENGINE_MODULE_IID)
    Q_INTERFACES(IEngineModule)
public:
    std::string engineName() const override { return std::string(gstreamerEngine); }
    std::unique_ptr<IPlaybackEngine> createEngine(const EngineModuleContext& context) override
    {
        return createGstEngine(context.surface, GstOptions{context.nullAudio ? "fakesink sync=true" : "pulsesink", ""});
    }
};

#include "gstmodule.moc"
