// The libmpv engine as a module of its own, so the player links libmpv only when it loads it.
#include "platform/modules/enginemodules.h"
#include "platform/mpv/mpvengine.h"

#include <QObject>

class TMpvModule : public QObject, public IMediaEngineModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TARN_MEDIAENGINEMODULE_IID)
    Q_INTERFACES(IMediaEngineModule)
public:
    std::unique_ptr<IMediaEngine> createengine(QWidget* surface, bool nullaudio) override
    {
        return creatempvengine(surface, TMpvOptions{nullaudio ? "null" : "pulse", ""});
    }
};

#include "mpvmodule.moc"
