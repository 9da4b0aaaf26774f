#include "player/ui/formplayback.h"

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

TFormPlayback::TFormPlayback(const TPlaybackComponents& components, const TPlaybackSettings& settings,
                             QWidget* mediasurface, QWidget* realsurface, IPlaybackView& view, ITimer& watime,
                             TStationTable& table, const TStationList& list, std::function<void()> filllist)
    : media(makeengine(components.media, mediasurface)), real(makeengine(components.real, realsurface)),
      remote(components.remote(settings)), downloads(http, view),
      playback({media.get(), real.get(), *remote, view, watime, downloads}, table, list),
      updater(downloads, view, table, std::move(filllist))
{}
