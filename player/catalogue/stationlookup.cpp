/*
 * Searches the table in index order, comparing the folded name with both the full and the stored
 * name of each station.
 */
#include "player/catalogue/stationlookup.h"

#include "player/catalogue/stationtexts.h"

int findStationByName(const StationTable& stations, std::string_view name, const NameFolding& fold)
{
    const std::string wanted = fold(name);
    // Otherwise a station whose name folds to nothing would match.
    if (wanted.empty())
        return 0;
    for (int index = 1; index <= stations.count(); ++index)
        if (fold(fullText(stations, index, TextField::name)) == wanted ||
            fold(stations.station(index).name.text()) == wanted)
            return index;
    return 0;
}
