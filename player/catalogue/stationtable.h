#pragma once
#include "player/catalogue/stationrec.h"

#include <vector>

inline constexpr int maxstations = 500;

// The in-memory catalogue: 500 slots addressed by station index 1 to 500, stations 1 to count
// in use, in catalogue order.
class TStationTable {
public:
    TStationTable();

    int count() const { return Fcount; }
    bool empty() const { return Fcount == 0; }
    bool full() const { return Fcount >= maxstations; }

    // Station 1 to count.
    TStationRec& station(int index);
    const TStationRec& station(int index) const;

    // Takes a new last slot, cleared; the table must not be full.
    TStationRec& append();
    // Appends a copy; false (and nothing changes) when the table is full.
    bool append(const TStationRec& station);
    // Removes station index; every later station moves down one slot.
    void remove(int index);
    void clear() { Fcount = 0; }

private:
    std::vector<TStationRec> Fslots;
    int Fcount = 0;
};
