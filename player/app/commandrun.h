#pragma once
#include "common/runoutcome.h"
#include "player/app/commandrunports.h"
#include "player/catalogue/stationlookup.h"
#include "player/catalogue/stationtable.h"
#include "player/shell/couplingports.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

struct CommandRunPorts {
    const StationTable& stations;
    NameFolding fold;
    IRecorderProgram& recorder;
    IRecorderChannel& channel;
    IStationPlayer& player;
    IRunReport& report;
    // Runs out when a recording is over.
    IStartupTimer& timer;
};

inline constexpr const char* nosuchstationmessage = "Station name in command line parameter doesn't exist.";
// How long a recorder just started may take to listen.
inline constexpr std::chrono::milliseconds recorderStartWait{20000};
// The recording is over this long after its minutes: the recorder has completed its file.
inline constexpr std::int64_t recordingOverMarginMilliseconds = 3000;

// Acts on a command line, the player's own or one a later copy handed to it: plays the named
// station, wakes the user with it (WAKE station), or runs a scheduled recording of it (RECORD minutes
// station). Every problem is told
// through the run report and given as the outcome; nothing waits for an answer.
class CommandRun {
public:
    using Answer = std::function<void(const HandOverAnswer& answer)>;

    explicit CommandRun(CommandRunPorts ports);

    // The answer comes once, when the outcome is known: the station plays, the recording has
    // started, or why not. A recording's over is called when it is over and the recorder this
    // run started has been told to end.
    void start(const std::vector<std::string>& arguments, Answer answer, std::function<void()> over = {});
    // The timer ran out.
    void timerRanOut();
    // A scheduled recording runs: the recorder has taken it and its minutes are not over.
    bool recording() const { return m_recording; }
    // Called each time a scheduled recording has started.
    void onRecordingStarted(std::function<void()> started) { m_recordingStarted = std::move(started); }

private:
    void recordWith(int minutes, int station, const Answer& answer, std::function<void()> over);
    void recorderAnswered(const std::optional<HandOverAnswer>& reply, bool startedRecorder, int minutes, int station,
                          const Answer& answer, std::function<void()> over);
    void fail(const Answer& answer, RunOutcome outcome, const std::string& message);

    CommandRunPorts m_ports;
    std::function<void()> m_over;
    std::function<void()> m_recordingStarted;
    bool m_recording = false;
};
