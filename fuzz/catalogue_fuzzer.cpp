// libFuzzer target for the catalogue reader: any bytes as stations.dat (and as the old-form file
// of the program folder) must load without a crash, keep at most 500 stations, and survive a
// save and load unchanged; what a damaged file gives back is saved whole.
#include "player/catalogue/cataloguefile.h"
#include "tests/support/memorycataloguefiles.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool sametables(const StationTable& a, const StationTable& b)
{
    if (a.count() != b.count())
        return false;
    for (int i = 1; i <= a.count(); ++i)
        if (bytesOf(a.station(i)) != bytesOf(b.station(i)))
            return false;
    return true;
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TMemoryFiles files;
    files.files["/data/stations.dat"] = bytes;
    files.files["/program/stations.dat"] = bytes;

    StationTable table;
    const CatalogueReading reading = loadCatalogue(table, files, "/data/stations.dat", "/program/");
    if (table.count() > maxStations || reading.recovered > table.count() || reading.recovered < 0)
        std::abort();

    saveCatalogue(table, files, "/data/stations.dat");
    StationTable reloaded;
    const CatalogueReading again = loadCatalogue(reloaded, files, "/data/stations.dat", "/program/");
    if (!table.empty() && (!sametables(table, reloaded) || again.damaged))
        std::abort();
    return 0;
}
