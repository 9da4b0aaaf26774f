#pragma once
#include "player/catalogue/stationtable.h"
#include "player/shell/couplingports.h"
#include "player/shell/recorderlocation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The recorder's main window title, by which the player finds it.
inline constexpr const char* recordertitle = "Tarnby's Audio Recorder";
// The recorder's top-left corner sits this far left of the player's right edge.
inline constexpr int recorderdockoffset = 460;
// The start-up timer's dock tick; any interval above the threshold is the quit tick.
inline constexpr std::int64_t docktickmilliseconds = 1500;
inline constexpr std::int64_t quittickthreshold = 10000;
// How many more dock ticks wait for a recorder whose window is not up yet.
inline constexpr int maxdockretries = 10;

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
                      const StationTable& table);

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
    const StationTable& Ftable;
    std::string Frecorderexe;
    std::string Fcmdstation;
    std::int64_t Finterval = 0;
    bool Ftimerrunning = false;
    // A timed recording's quit, due this long after the dock tick.
    std::optional<std::int64_t> Fquitafterdock;
    int Fdockretries = 0;
    bool Fraisingrecorder = false;
};
