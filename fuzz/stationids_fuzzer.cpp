// libFuzzer target for the reader of the station identities kept beside the catalogue: any bytes
// must give every station of a table a distinct identity that finds it again, and survive being
// written and read again unchanged while they are below the largest identity kept.
#include "player/catalogue/stationids.h"

#include <cstdint>
#include <cstdlib>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    StationTable table;
    for (const char* name : {"A", "B", "A", "C\tD"})
        table.append().name.setText(name);
    restoreStationIds(text, table);
    std::set<StationId> seen;
    for (int index = 1; index <= table.count(); ++index) {
        const StationId id = table.idOf(index);
        if (id == 0 || !seen.insert(id).second || table.indexOf(id) != index)
            std::abort();
    }
    // Identities past the largest one kept are given anew at the next load, by design.
    if (table.lastId() > largestKeptStationId)
        return 0;
    const std::string written = encodeStationIds(table);
    StationTable again;
    for (int index = 1; index <= table.count(); ++index)
        again.append() = table.station(index);
    restoreStationIds(written, again);
    if (encodeStationIds(again) != written)
        std::abort();
    return 0;
}
