// libFuzzer target for the catalogue reader: any bytes as stations.dat (and as the old-form file
// of the program folder) must load without a crash, keep at most 500 stations, and survive a
// save and load unchanged.
#include "player/catalogue/cataloguefile.h"
#include "tests/support/memorycataloguefiles.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool sametables(const TStationTable& a, const TStationTable& b)
{
    if (a.count() != b.count())
        return false;
    for (int i = 1; i <= a.count(); ++i)
        if (bytesof(a.station(i)) != bytesof(b.station(i)))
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

    TStationTable table;
    loaddb(table, files, "/data/stations.dat", "/program/");
    if (table.count() > maxstations)
        std::abort();

    savedb(table, files, "/data/stations.dat");
    TStationTable reloaded;
    loaddb(reloaded, files, "/data/stations.dat", "/program/");
    if (!table.empty() && !sametables(table, reloaded))
        std::abort();
    return 0;
}
