#pragma once
#include "player/shell/couplingports.h"
#include "player/shell/recorderlocation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The recorder's main window title, by which the player finds it.
inline constexpr const char* recorderTitle = "Tarnby's Audio Recorder";
// The recorder's top-left corner sits this far left of the player's right edge.
inline constexpr int recorderDockOffset = 460;
// The start-up timer's dock tick.
inline constexpr std::int64_t dockTickMilliseconds = 1500;
// How many more dock ticks wait for a recorder whose window is not up yet.
inline constexpr int maxDockRetries = 10;

inline constexpr const char* recorderFailedMessage = "Could not run audio recorder";
inline constexpr const char* linkedMessage =
    "This application will now automatically open the recorder application, and be linked to it, when it is "
    "restarted.";
inline constexpr const char* unlinkedMessage =
    "This application will now not be linked to the recorder application (except for command-line/scheduled "
    "recordings).";

// The player's side of the loose coupling with the recorder: starting it, docking its window under
// the player's, raising, minimising and restoring it with the player's, and ending the recorder
// this player started. Every operation reads the link's check mark when it runs.
class RecorderCoupling final : public IRecorderProgram {
public:
    RecorderCoupling(IPlayerWindow& window, IWindowLink& link, IProgramLauncher& launcher, IStartupTimer& timer,
                     IRecorderChannel& channel);

    // The first showing: finds the recorder, and starts it when the player is linked to it, unless
    // a scheduled recording is to start it.
    void startup(const RecorderSearch& search, bool recordingRun);

    // Starts the recorder (without arguments) unless one is running already, and docks it when
    // linked. A recorder that was running is not this player's to end.
    RecorderStart startRecorder(bool forRecordingRun) override;
    // Ends the recorder this player started, if it still runs; one it found running is left alone.
    void endStartedRecorder() override;

    // Docks the recorder's window under the player's, 460 pixels left of its right edge.
    void dockRecorderWindow();
    // The start-up timer's tick: docks the recorder's window, waiting a few more ticks for a
    // recorder whose window is not up yet.
    void dockTimerElapsed();
    // The player's window has become the active one.
    void activated();
    // The player is being minimised, or comes back from being minimised.
    void minimising();
    void restored();
    // At the player's shut-down: ends the recorder it started, when linked or for a recording.
    void endRecorderOnExit();
    // Turns the link to the recorder on or off and says what that means.
    void toggleRecorderLink();

    const std::string& recorderPath() const { return m_recorderPath; }
    bool startedRecorder() const { return m_startedRecorder; }

private:
    void startDockTimer(std::int64_t milliseconds);

    IPlayerWindow& m_window;
    IWindowLink& m_link;
    IProgramLauncher& m_launcher;
    IStartupTimer& m_timer;
    IRecorderChannel& m_channel;
    std::string m_recorderPath;
    bool m_startedRecorder = false;
    bool m_startedForRun = false;
    int m_dockRetries = 0;
    bool m_raisingRecorder = false;
};
