#pragma once
#include "player/catalogue/stationtable.h"

#include <string>
#include <string_view>
#include <vector>

// Items of the bandwidth box.
enum class TBandwidthChoice { all = 0, broadband = 1, dialup = 2 };

struct TListFilters {
    bool showradio = true;  // "Radio" checked; false when "TV" is
    bool favoritesonly = false;
    TBandwidthChoice bandwidth = TBandwidthChoice::all;
};

struct TListRow {
    std::string text;  // UTF-8
    int stationindex = 0;
};

// Name, two spaces, "(speed)" when there is one, " *" for a favourite.
std::string stationtext(const TStationRec& station);

// True when the bandwidth choice hides the station.
bool bandwidthexcluded(const TStationRec& station, TBandwidthChoice bandwidth);

// The order of the sorted list: by text without regard to case.
bool listorderbefore(std::string_view a, std::string_view b);

// The rows of the station list, kept in list order as the list control keeps them.
class TStationList {
public:
    // Rebuilds every row from the table under the filters.
    void filllist(const TStationTable& table, const TListFilters& filters);

    const std::vector<TListRow>& rows() const { return Frows; }
    int rowcount() const { return static_cast<int>(Frows.size()); }

    // The station index of row i (0-based); the row must exist.
    int getindex(int row) const;

    // Replaces a row's text in place (the row does not move), keeping its station index.
    void replacetext(int row, std::string text);

    // The first row whose text equals the given one without regard to case, or -1.
    int findrow(std::string_view text) const;

private:
    void addsorted(TListRow row);

    std::vector<TListRow> Frows;
    std::vector<std::string> Fkeys;  // each row's sort key, computed once
};
