#pragma once
#include "player/catalogue/stationtable.h"
#include "player/shell/couplingports.h"

#include <string>
#include <vector>

// The player's main window as the coupling sees it: a list of station indexes shown in the current
// view, with a favourites-only filter.
class TFakePlayerWindow final : public IPlayerWindow {
public:
    explicit TFakePlayerWindow(const StationTable& table) : Ftable(table) {}

    bool linked() const override { return link; }
    void setlinked(bool value) override { link = value; }
    bool maximised() const override { return ismaximised; }
    bool active() const override { return isactive; }
    Bounds outerbounds() const override { return bounds; }
    void raise() override { calls.push_back("raise player"); }
    void processmessages() override { ++processed; }
    void showmessage(const std::string& text) override { messages.push_back(text); }
    void showstationkind(bool value) override
    {
        tv = value;
        calls.push_back(value ? "show tv" : "show radio");
    }
    std::optional<int> rowofstation(int index) const override
    {
        int row = 0;
        for (int i = 1; i <= Ftable.count(); ++i) {
            const StationRecord& station = Ftable.station(i);
            if (station.isTv() != tv || (favoritesOnly && !station.isFavorite()))
                continue;
            if (i == index)
                return row;
            ++row;
        }
        return std::nullopt;
    }
    void playrow(int row) override { played.push_back(row); }
    void quit() override { ++quits; }

    bool link = true;
    bool ismaximised = false;
    bool isactive = true;
    bool tv = false;
    bool favoritesOnly = false;
    Bounds bounds{100, 50, 700, 520};
    std::vector<std::string> messages;
    std::vector<std::string> calls;
    std::vector<int> played;
    int processed = 0;
    int quits = 0;

private:
    const StationTable& Ftable;
};
