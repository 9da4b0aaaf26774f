#pragma once
#include "player/catalogue/stationrec.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

inline constexpr int maxStations = 500;

// A station's identity: given when it enters the table, kept through edits, updates and the
// removal of other stations, and never given again to another station of the same table. Zero is
// no station.
using StationId = std::uint32_t;

// The text fields of a station record.
enum class TextField : std::uint8_t { name, streamUrl, homeUrl, language, country, category, speed, description };
inline constexpr TextField textFields[] = {TextField::name,     TextField::streamUrl,  TextField::homeUrl,
                                           TextField::language, TextField::country,    TextField::category,
                                           TextField::speed,    TextField::description};

// A field's text that the record cannot hold exactly (too long, or outside the code page): the
// full text in UTF-8, and the bytes the record was given for it. The full text stands while the
// record still holds those bytes.
struct KeptText {
    std::string stored;
    std::string full;
    bool operator==(const KeptText&) const = default;
};

// The in-memory catalogue: 500 slots addressed by station index 1 to 500, stations 1 to count
// in use, in catalogue order. The index is where a station stands now; its identity is what stays.
class StationTable {
public:
    StationTable();

    int count() const { return m_count; }
    bool empty() const { return m_count == 0; }
    bool full() const { return m_count >= maxStations; }

    // Station 1 to count.
    StationRecord& station(int index);
    const StationRecord& station(int index) const;

    // Takes a new last slot, cleared, with a new identity; the table must not be full.
    StationRecord& append();
    // Appends a copy; false (and nothing changes) when the table is full.
    bool append(const StationRecord& station);
    // Removes station index; every later station moves down one slot with its identity.
    void remove(int index);
    void clear()
    {
        m_count = 0;
        m_kept.clear();
        m_logos.clear();
    }

    StationId idOf(int index) const;
    // The index of the station with this identity; 0 when it is not in the table.
    int indexOf(StationId id) const;
    // Gives the stations the identities they had in an earlier run: ids[i] for station i + 1.
    // A station whose entry is zero, missing or already taken by an earlier station gets a new
    // identity; later appends get identities above lastGiven as well, so that the identity of a
    // station removed in an earlier run is not given again.
    void restoreIds(std::span<const StationId> ids, StationId lastGiven);
    // The highest identity given so far.
    StationId lastId() const { return m_lastId; }
    // New identities come after given as well (identities given in a table this one replaces).
    void keepIdsAbove(StationId given) { m_lastId = std::max(m_lastId, given); }

    // The texts kept beside the records, by station identity and field. A station's texts go with
    // it when it is removed or when the table is cleared.
    using KeptTexts = std::map<std::pair<StationId, TextField>, KeptText>;
    const KeptText* keptText(StationId id, TextField field) const;
    void keepText(StationId id, TextField field, KeptText text);
    void forgetText(StationId id, TextField field);
    const KeptTexts& keptTexts() const { return m_kept; }

    // The address of a station's logo (the picture the station directory names for it), kept
    // beside the records like the texts; empty when there is none. An empty address forgets it.
    std::string logoOf(StationId id) const;
    void setLogo(StationId id, std::string address);

private:
    std::vector<StationRecord> m_slots;
    std::vector<StationId> m_ids;
    int m_count = 0;
    StationId m_lastId = 0;
    KeptTexts m_kept;
    std::map<StationId, std::string> m_logos;
};
