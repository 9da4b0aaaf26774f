/*
 * Makes the engines, joins them to the player core and ties the core to the window's displays. The
 * engines are made either in the constructor or later by loadEngines, depending on
 * enginesaftershow; both ways go through makeEngines. The map here owns the engines, while the
 * core gets plain pointers from setOf, so the core must be done with them before the map is
 * cleared.
 */
#include "player/ui/corewithengines.h"

#include "player/playback/enginetable.h"

#include <QWidget>

namespace {
TCoreWithEngines::EngineOwners makeEngines(const TPlayerParts& parts, const TPlaybackSettings& settings,
                                           const EngineSurfaces& surfaces)
{
    TCoreWithEngines::EngineOwners engines;
    for (const EngineRow& row : engineTable()) {
        // An engine without a surface is still made and receives null, as not every engine draws
        // video.
        const auto surface = surfaces.find(row.name);
        QWidget* own = surface == surfaces.end() ? nullptr : surface->second;
        // Each surface shows until its engine decides; a missing engine's surface never shows.
        if (own)
            own->show();
        std::unique_ptr<IPlaybackEngine> engine = parts.engine ? parts.engine(row.name, own, settings) : nullptr;
        if (!engine) {
            if (own)
                own->hide();
            // Rows without an engine are left out of the map, so it holds no null pointers.
            continue;
        }
        engines.emplace(row.name, std::move(engine));
    }
    return engines;
}

EngineSet setOf(const TCoreWithEngines::EngineOwners& engines)
{
    EngineSet set;
    for (const auto& [name, engine] : engines)
        set.emplace(name, engine.get());
    return set;
}
}

// Parts and settings are kept by reference and read again in loadEngines, so both must outlive
// this object.
TCoreWithEngines::TCoreWithEngines(const TPlayerParts& parts, const TPlaybackSettings& settings,
                                   EngineSurfaces surfaces, TWindowDisplays& displays, ITimer& remoteTime,
                                   StationTable& table, const StationList& list, std::function<void()> fillList)
    : engines(parts.enginesaftershow ? EngineOwners{} : makeEngines(parts, settings, surfaces)),
      downloads(*parts.http, displays),
      core({displays, displays, displays, remoteTime, downloads, retryTimer, *parts.clock}, setOf(engines), table,
           list),
      updater(downloads, displays, displays, table, std::move(fillList)), m_displays(displays), m_parts(parts),
      m_settings(settings), m_surfaces(std::move(surfaces))
{
    core.addListener(m_displays);
    if (!parts.enginesaftershow)
        return;
    core.awaitEngines();
    // Nothing draws into the surfaces before their engines are in.
    for (const auto& [name, surface] : m_surfaces)
        surface->hide();
}

TCoreWithEngines::~TCoreWithEngines()
{
    core.removeListener(m_displays);
}

bool TCoreWithEngines::loadEngines()
{
    if (core.enginesReady())
        return false;
    engines = makeEngines(m_parts, m_settings, m_surfaces);
    // The owners are stored first, so the pointers handed over already have their lasting owner.
    core.enginesArrived(setOf(engines));
    return true;
}
