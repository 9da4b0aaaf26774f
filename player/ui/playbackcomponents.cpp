/*
 * Supplies the factories for the real playback engines. Nothing is created here: an engine comes
 * into being when its factory is called.
 */
#include "player/ui/playbackcomponents.h"

#include "platform/gst/gstengine.h"
#include "platform/mpris/mprisplayer.h"
#include "platform/mpv/mpvengine.h"

TPlaybackComponents systemcomponents(bool nullaudio)
{
    TPlaybackComponents components;
    // The flag is captured by value because the factory outlives this call.
    components.media = [nullaudio](QWidget* surface) -> std::unique_ptr<IMediaEngine> {
        return creatempvengine(surface, TMpvOptions{nullaudio ? "null" : "pulse", ""});
    };
    components.real = [nullaudio](QWidget* surface) -> std::unique_ptr<IRealEngine> {
        // Without sync=true fakesink would swallow the sound as fast as it is decoded instead of
        // at playing speed.
        return creategstengine(surface, TGstOptions{nullaudio ? "fakesink sync=true" : "pulsesink", ""});
    };
    components.remote = [](const TPlaybackSettings& settings) -> std::unique_ptr<IRemotePlayer> {
        return std::make_unique<TMprisPlayer>(QString::fromStdString(settings.remoteplayer),
                                              QString::fromStdString(settings.remoteplayerbus));
    };
    return components;
}
