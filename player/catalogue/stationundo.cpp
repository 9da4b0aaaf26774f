/*
 * Takes back station changes by keeping whole tables: reset sets the copy that noteChange compares
 * with, a difference puts that copy on the list under its action, and undo moves the newest one
 * back and compares from there.
 */
#include "player/catalogue/stationundo.h"

#include <algorithm>

bool sameStations(const StationTable& a, const StationTable& b)
{
    if (a.count() != b.count() || a.keptTexts() != b.keptTexts())
        return false;
    for (int index = 1; index <= a.count(); ++index)
        if (a.idOf(index) != b.idOf(index) || bytesOf(a.station(index)) != bytesOf(b.station(index)))
            return false;
    return true;
}

void StationUndo::reset(const StationTable& table)
{
    m_steps.clear();
    m_current = table;
}

bool StationUndo::noteChange(const StationTable& table, const std::string& action)
{
    if (sameStations(table, m_current))
        return false;
    m_steps.push_back({std::move(m_current), action});
    while (m_steps.size() > m_depth)
        m_steps.pop_front();
    m_current = table;
    return true;
}

std::string StationUndo::nextAction() const
{
    return m_steps.empty() ? std::string{} : m_steps.back().action;
}

std::string StationUndo::undo(StationTable& table)
{
    if (m_steps.empty())
        return {};
    // Read before the table is overwritten: if it has given identity 12 and the older state only
    // 10, new ones still start above 12.
    const StationId given = std::max(table.lastId(), m_current.lastId());
    Step step = std::move(m_steps.back());
    m_steps.pop_back();
    table = std::move(step.before);
    table.keepIdsAbove(given);
    m_current = table;
    return step.action;
}
