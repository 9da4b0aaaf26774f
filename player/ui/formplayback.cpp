/*
 * Makes the playback parts from the factories in parts: the media and real engines on their
 * surfaces, the remote player and the downloads, which playback and the updater are then given.
 */
#include "player/ui/formplayback.h"

#include <QWidget>

namespace {
// An empty factory and one that returns null come out alike: the surface is hidden and the null
// engine goes on to playback.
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

TFormPlayback::TFormPlayback(const TPlayerParts& parts, const TPlaybackSettings& settings, QWidget* mediasurface,
                             QWidget* realsurface, IPlaybackView& view, ITimer& watime, TStationTable& table,
                             const TStationList& list, std::function<void()> filllist)
    : media(makeengine(parts.media, mediasurface)), real(makeengine(parts.real, realsurface)),
      remote(parts.remote(settings)), downloads(*parts.http, view),
      playback({media.get(), real.get(), *remote, view, watime, downloads}, table, list),
      updater(downloads, view, table, std::move(filllist))
{}
