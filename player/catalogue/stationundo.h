#pragma once
#include "player/catalogue/stationtable.h"

#include <cstddef>
#include <deque>
#include <string>

// True when the two tables hold the same stations: records, identities and kept texts.
bool sameStations(const StationTable& a, const StationTable& b);

// The changes to the stations that can be taken back, newest last, at most depth of them. Each
// is the table as it was before the change, with the name of the action that made it.
class StationUndo {
public:
    explicit StationUndo(std::size_t depth = 20) : m_depth(depth) {}

    // The table as it is now: later changes are measured from it; nothing to undo.
    void reset(const StationTable& table);
    // The table after something may have changed it; a change goes on the list under the action's
    // name. False when the stations are as they were.
    bool noteChange(const StationTable& table, const std::string& action);

    bool canUndo() const { return !m_steps.empty(); }
    // The name of the action the next undo takes back; empty when there is none.
    std::string nextAction() const;
    // Puts the stations back as they were before the newest change and returns its action's name.
    // Identities given since stay given: a station added later never hands its identity on.
    std::string undo(StationTable& table);

private:
    struct Step {
        StationTable before;
        std::string action;
    };
    std::size_t m_depth;
    std::deque<Step> m_steps;
    StationTable m_current;
};
