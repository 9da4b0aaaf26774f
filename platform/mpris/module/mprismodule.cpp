// The MPRIS client of the remote-controlled music player as a module of its own.
#include "platform/modules/enginemodules.h"
#include "platform/mpris/mprisplayer.h"

#include <QObject>

class TMprisModule : public QObject, public IRemotePlayerModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TARN_REMOTEPLAYERMODULE_IID)
    Q_INTERFACES(IRemotePlayerModule)
public:
    std::unique_ptr<IRemotePlayer> createplayer(const QString& executable, const QString& busname) override
    {
        return std::make_unique<TMprisPlayer>(executable, busname);
    }
};

#include "mprismodule.moc"
