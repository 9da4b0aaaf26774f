#pragma once
#include <string>

// Plays a station of the catalogue, whether or not the list shows it; the list's filters stay as
// they are, and the station's row is selected when the list shows it.
class IStationPlayer {
public:
    virtual ~IStationPlayer() = default;
    virtual void playStation(int index) = 0;
    // Plays it as a wake-up: the volume rises from silence to the user's over the first 30 s.
    virtual void wakeWithStation(int index) = 0;
};

// Tells of a problem where someone may look though no one watches the window: the status line,
// a desktop notification and standard error. Never waits for an answer.
class IRunReport {
public:
    virtual ~IRunReport() = default;
    virtual void tell(const std::string& message) = 0;
};
