#pragma once
#include "player/catalogue/stationtable.h"
#include "player/shell/couplingports.h"
#include "player/shell/recorderlocation.h"

#include <cstdint>
#include <string>
#include <vector>

// The recorder's main window title, by which the player finds it.
inline constexpr const char* recordertitle = "Tarnby's Audio Recorder";
// The recorder's top-left corner sits this far left of the player's right edge.
inline constexpr int recorderdockoffset = 460;
// The start-up timer's dock tick; any interval above the threshold is the quit tick.
inline constexpr std::int64_t docktickmilliseconds = 1500;
inline constexpr std::int64_t quittickthreshold = 10000;

inline constexpr const char* nosuchstationmessage = "Station name in command line parameter doesn't exist.";
inline constexpr const char* recorderfailedmessage = "Could not run audio recorder";
inline constexpr const char* linkedmessage =
    "This application will now automatically open the recorder application, and be linked to it, when it is "
    "restarted.";
inline constexpr const char* unlinkedmessage =
    "This application will now not be linked to the recorder application (except for command-line/scheduled "
    "recordings).";

// The player's side of the loose coupling with the recorder, and the command line that schedules
// recordings. Every operation reads the link's check mark when it runs.
class TRecorderCoupling {
public:
    TRecorderCoupling(IPlayerWindow& window, IWindowLink& link, IProgramLauncher& launcher, IStartupTimer& timer,
                      const TStationTable& table);

    // The first showing, up to the layout (which ends by docking the recorder): the command line,
    // finding and starting the recorder, and playing the named station.
    void startup(const std::vector<std::string>& arguments, const TRecorderSearch& search);

    // Docks the recorder's window under the player's, 460 pixels left of its right edge.
    void moverecorder();
    void startuptimerTimer();
    // The player's window has become the active one.
    void activated();
    // The player is being minimised, or comes back from being minimised.
    void minimising();
    void restored();
    // At the player's shut-down: asks a linked recorder to end.
    void endrecorder();
    void linktorecorderClick();

    const std::string& recorderexe() const { return Frecorderexe; }
    const std::string& cmdstation() const { return Fcmdstation; }

private:
    // The first station 1 to count whose name matches without regard to case; 0 when none does.
    int findstation(const std::string& name) const;
    void startrecorder(bool recordmode, std::uint16_t& minutes);
    void playcmdstation(bool recordmode, std::uint16_t minutes);
    void starttimer(std::int64_t milliseconds);

    IPlayerWindow& Fwindow;
    IWindowLink& Flink;
    IProgramLauncher& Flauncher;
    IStartupTimer& Ftimer;
    const TStationTable& Ftable;
    std::string Frecorderexe;
    std::string Fcmdstation;
    std::int64_t Finterval = 0;
    bool Fraisingrecorder = false;
};
