#include "player/ui/corewithengines.h"

#include <QWidget>

namespace {
template <typename Engine>
std::unique_ptr<Engine> makeengine(const std::function<std::unique_ptr<Engine>(QWidget*)>& factory, QWidget* surface)
{
    std::unique_ptr<Engine> engine = factory ? factory(surface) : nullptr;
    // A missing engine's surface never shows.
    if (!engine)
        surface->hide();
    return engine;
}

std::unique_ptr<IRemotePlayer> makeremote(const TPlayerParts& parts, const TPlaybackSettings& settings)
{
    return parts.remote ? parts.remote(settings) : nullptr;
}
}

TCoreWithEngines::TCoreWithEngines(const TPlayerParts& parts, const TPlaybackSettings& settings, QWidget* mediasurface,
                                   QWidget* realsurface, TWindowDisplays& displays, ITimer& watime,
                                   TStationTable& table, const TStationList& list, std::function<void()> filllist)
    : media(parts.enginesaftershow ? nullptr : makeengine(parts.media, mediasurface)),
      real(parts.enginesaftershow ? nullptr : makeengine(parts.real, realsurface)),
      remote(parts.enginesaftershow ? nullptr : makeremote(parts, settings)), downloads(*parts.http, displays),
      core({media.get(), real.get(), remote ? *remote : noremote, displays, displays, displays, watime, downloads},
           table, list),
      updater(downloads, displays, displays, table, std::move(filllist)), Fdisplays(displays), Fparts(parts),
      Fsettings(settings), Fmediasurface(mediasurface), Frealsurface(realsurface)
{
    core.addlistener(Fdisplays);
    if (!parts.enginesaftershow)
        return;
    core.awaitengines();
    // Nothing draws into the surfaces before their engines are in.
    mediasurface->hide();
    realsurface->hide();
}

TCoreWithEngines::~TCoreWithEngines()
{
    core.removelistener(Fdisplays);
}

bool TCoreWithEngines::loadengines()
{
    if (core.enginesready())
        return false;
    // As with engines made with the window: each surface shows until its engine decides.
    Fmediasurface->show();
    Frealsurface->show();
    media = makeengine(Fparts.media, Fmediasurface);
    real = makeengine(Fparts.real, Frealsurface);
    remote = makeremote(Fparts, Fsettings);
    core.enginesarrived(media.get(), real.get(), remote ? *remote : noremote);
    return true;
}
