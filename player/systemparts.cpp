#include "player/systemparts.h"

#include "platform/gst/gstengine.h"
#include "platform/http/qthttpclient.h"
#include "platform/mpris/mprisplayer.h"
#include "platform/mprisservice/mprisservice.h"
#include "platform/mpv/mpvengine.h"
#include "platform/qt/catalogue/catalogueqtfiles.h"
#include "platform/qt/qsettingsstore.h"
#include "platform/qt/systemfolders.h"

TPlayerParts systemparts(bool nullaudio)
{
    TPlayerParts parts;
    parts.settings =
        std::make_unique<TQSettingsStore>(QStringLiteral("TarnbySoftware"), QStringLiteral("ZavoravoDEvavEduzuDevava"));
    parts.files = std::make_unique<TQtCatalogueFiles>();
    parts.folders = std::make_unique<TSystemFolders>();
    parts.http = std::make_unique<TQtHttpClient>();
    parts.media = [nullaudio](QWidget* surface) -> std::unique_ptr<IMediaEngine> {
        return creatempvengine(surface, TMpvOptions{nullaudio ? "null" : "pulse", ""});
    };
    parts.real = [nullaudio](QWidget* surface) -> std::unique_ptr<IRealEngine> {
        return creategstengine(surface, TGstOptions{nullaudio ? "fakesink sync=true" : "pulsesink", ""});
    };
    parts.remote = [](const TPlaybackSettings& settings) -> std::unique_ptr<IRemotePlayer> {
        return std::make_unique<TMprisPlayer>(QString::fromStdString(settings.remoteplayer),
                                              QString::fromStdString(settings.remoteplayerbus));
    };
    parts.desktopservice = [](IDesktopMedia& player) -> std::unique_ptr<QObject> {
        return std::make_unique<TMprisService>(player);
    };
    parts.shell = systemshell();
    return parts;
}
