#include "player/catalogue/stationtable.h"

#include <algorithm>
#include <cassert>

TStationTable::TStationTable() : Fslots(maxstations) {}

TStationRec& TStationTable::station(int index)
{
    assert(index >= 1 && index <= Fcount);
    return Fslots[static_cast<std::size_t>(index - 1)];
}

const TStationRec& TStationTable::station(int index) const
{
    assert(index >= 1 && index <= Fcount);
    return Fslots[static_cast<std::size_t>(index - 1)];
}

TStationRec& TStationTable::append()
{
    assert(!full());
    auto& slot = Fslots[static_cast<std::size_t>(Fcount++)];
    slot = TStationRec{};
    return slot;
}

bool TStationTable::append(const TStationRec& station)
{
    if (full())
        return false;
    append() = station;
    return true;
}

void TStationTable::remove(int index)
{
    assert(index >= 1 && index <= Fcount);
    const auto first = Fslots.begin() + index;
    std::move(first, Fslots.begin() + Fcount, first - 1);
    --Fcount;
}
