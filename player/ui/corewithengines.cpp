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
}

TCoreWithEngines::TCoreWithEngines(const TPlayerParts& parts, const TPlaybackSettings& settings, QWidget* mediasurface,
                                   QWidget* realsurface, TWindowDisplays& displays, ITimer& watime,
                                   TStationTable& table, const TStationList& list, std::function<void()> filllist)
    : media(makeengine(parts.media, mediasurface)), real(makeengine(parts.real, realsurface)),
      remote(parts.remote(settings)), downloads(*parts.http, displays),
      core({media.get(), real.get(), *remote, displays, displays, displays, watime, downloads}, table, list),
      updater(downloads, displays, displays, table, std::move(filllist)), Fdisplays(displays)
{
    core.addlistener(Fdisplays);
}

TCoreWithEngines::~TCoreWithEngines()
{
    core.removelistener(Fdisplays);
}
