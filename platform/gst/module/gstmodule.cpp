// The GStreamer engine as a module of its own, so the player links GStreamer only when it loads it.
#include "platform/gst/gstengine.h"
#include "platform/modules/enginemodules.h"

#include <QObject>

class TGstModule : public QObject, public IRealEngineModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TARN_REALENGINEMODULE_IID)
    Q_INTERFACES(IRealEngineModule)
public:
    std::unique_ptr<IRealEngine> createengine(QWidget* surface, bool nullaudio) override
    {
        return creategstengine(surface, TGstOptions{nullaudio ? "fakesink sync=true" : "pulsesink", ""});
    }
};

#include "gstmodule.moc"
