/*
 * Holds the stations in a fixed run of slots, with their identities in a parallel vector that
 * append, remove and restoreIds keep in step. Kept texts and logos hang on the identity, not the
 * index, so they need no change when remove moves later stations down. Only the first m_count
 * slots are in use; what lies beyond may be left over from removed stations.
 */
#include "player/catalogue/stationtable.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

StationTable::StationTable() : m_slots(maxStations), m_ids(maxStations) {}

StationRecord& StationTable::station(int index)
{
    assert(index >= 1 && index <= m_count);
    return m_slots[static_cast<std::size_t>(index - 1)];
}

const StationRecord& StationTable::station(int index) const
{
    assert(index >= 1 && index <= m_count);
    return m_slots[static_cast<std::size_t>(index - 1)];
}

StationRecord& StationTable::append()
{
    assert(!full());
    const auto slot = static_cast<std::size_t>(m_count++);
    m_ids[slot] = ++m_lastId;
    // The slot may still hold the record of a removed station.
    m_slots[slot] = StationRecord{};
    return m_slots[slot];
}

bool StationTable::append(const StationRecord& station)
{
    if (full())
        return false;
    append() = station;
    return true;
}

void StationTable::remove(int index)
{
    assert(index >= 1 && index <= m_count);
    // Read before the move, which puts the next station's identity in this place.
    const StationId gone = idOf(index);
    std::erase_if(m_kept, [gone](const auto& entry) { return entry.first.first == gone; });
    m_logos.erase(gone);
    // With 5 stations, remove(2) moves slots 2 to 4 onto slots 1 to 3.
    std::move(m_slots.begin() + index, m_slots.begin() + m_count, m_slots.begin() + index - 1);
    std::move(m_ids.begin() + index, m_ids.begin() + m_count, m_ids.begin() + index - 1);
    --m_count;
}

StationId StationTable::idOf(int index) const
{
    assert(index >= 1 && index <= m_count);
    return m_ids[static_cast<std::size_t>(index - 1)];
}

int StationTable::indexOf(StationId id) const
{
    if (id == 0)
        return 0;
    // Identities past the count are leftovers of removed stations and must not be found.
    const auto end = m_ids.begin() + m_count;
    const auto found = std::find(m_ids.begin(), end, id);
    return found == end ? 0 : static_cast<int>(found - m_ids.begin()) + 1;
}

void StationTable::restoreIds(std::span<const StationId> ids, StationId lastGiven)
{
    m_lastId = std::max(m_lastId, lastGiven);
    m_kept.clear();  // kept by the identities that are given now
    m_logos.clear();
    const auto count = static_cast<std::size_t>(m_count);
    std::unordered_set<StationId> taken;
    // New identities wait for the second loop, when m_lastId is no lower than any kept one. With
    // three stations, ids 7, 7, 0 and lastGiven 9, the first keeps 7 and the others get 10 and 11,
    // provided m_lastId was not above 9 before.
    for (std::size_t slot = 0; slot < count; ++slot) {
        const StationId kept = slot < ids.size() ? ids[slot] : 0;
        m_ids[slot] = kept != 0 && taken.insert(kept).second ? kept : 0;
        m_lastId = std::max(m_lastId, m_ids[slot]);
    }
    for (std::size_t slot = 0; slot < count; ++slot)
        if (m_ids[slot] == 0)
            m_ids[slot] = ++m_lastId;
}

const KeptText* StationTable::keptText(StationId id, TextField field) const
{
    const auto found = m_kept.find({id, field});
    return found == m_kept.end() ? nullptr : &found->second;
}

void StationTable::keepText(StationId id, TextField field, KeptText text)
{
    m_kept[{id, field}] = std::move(text);
}

std::string StationTable::logoOf(StationId id) const
{
    const auto found = m_logos.find(id);
    return found == m_logos.end() ? std::string() : found->second;
}

void StationTable::setLogo(StationId id, std::string address)
{
    if (address.empty())
        m_logos.erase(id);
    else
        m_logos[id] = std::move(address);
}

void StationTable::forgetText(StationId id, TextField field)
{
    m_kept.erase({id, field});
}
