#pragma once
#include "player/catalogue/stationtable.h"

#include <string>
#include <string_view>
#include <vector>

// Items of the bandwidth box.
enum class BandwidthChoice { all = 0, broadband = 1, dialup = 2 };

struct ListFilters {
    bool showRadio = true;  // "Radio" checked; false when "TV" is
    bool favoritesOnly = false;
    BandwidthChoice bandwidth = BandwidthChoice::all;
};

struct ListRow {
    std::string text;  // UTF-8
    int stationIndex = 0;
};

// Name, two spaces, "(speed)" when there is one, " *" for a favourite.
std::string stationText(const StationRecord& station);
// The status bar's word for a station the filters keep out of the list (named in full); empty when
// they show it.
std::string hiddenStationText(const StationRecord& station, const std::string& name, const ListFilters& filters);
// The same with the station's name in full, or with the given name.
std::string stationText(const StationTable& table, int index);
std::string stationText(const StationRecord& station, const std::string& name);

// True when the bandwidth choice hides the station.
bool excludedByBandwidth(const StationRecord& station, BandwidthChoice bandwidth);

// The order of the sorted list: by text without regard to case.
bool listOrderBefore(std::string_view a, std::string_view b);

// The rows of the station list, kept in list order as the list control keeps them.
class StationList {
public:
    // Rebuilds every row from the table under the filters.
    void fillList(const StationTable& table, const ListFilters& filters);

    const std::vector<ListRow>& rows() const { return m_rows; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }

    // The station index of row i (0-based); the row must exist.
    int stationIndexOf(int row) const;

    // Replaces a row's text in place (the row does not move), keeping its station index.
    void replaceText(int row, std::string text);

    // The first row whose text equals the given one without regard to case, or -1.
    int findRow(std::string_view text) const;
    // The row of the station with that index; -1 when the filters hide it.
    int rowOfStation(int stationIndex) const;

private:
    void addSorted(ListRow row);

    std::vector<ListRow> m_rows;
    std::vector<std::string> m_keys;  // each row's sort key, computed once
};
