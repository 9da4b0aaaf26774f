/*
 * Turns a parsed command line into one of three actions: playing a station, waking with it, or
 * making a scheduled recording of it. Problems in the words or the station's name end the run in
 * start, before anything plays or records. A recording goes to the recorder's channel first, and
 * recorderAnswered decides from the reply whether the station plays and the timer runs. When the
 * timer runs out, the recorder is told to end and the caller's callback is called.
 */
#include "player/app/commandrun.h"

#include "player/app/recorderrelay.h"
#include "player/catalogue/stationtexts.h"

#include "player/shell/commandline.h"
#include "player/shell/coupling.h"

#include <utility>

namespace {
const std::string nothingRecorded = " Nothing was recorded.";

std::string stationNotFoundMessage(const std::string& name)
{
    return std::string(nosuchstationmessage) + " No station is named \"" + name + "\".";
}
}  // namespace

CommandRun::CommandRun(CommandRunPorts ports) : m_ports(std::move(ports)) {}

void CommandRun::start(const std::vector<std::string>& arguments, Answer answer, std::function<void()> over)
{
    const PlayerCommandLine line = readPlayerCommandLine(arguments);
    if (line.problem)
        return fail(answer, RunOutcome::badCommandLine, *line.problem);
    int station = 0;
    if (!line.station.empty()) {
        // Index 0 stands for no station, both when the line names none and when the name is not
        // found. A name not found therefore has to fail here: passed on as 0, it would look like a
        // line without a station.
        station = findStationByName(m_ports.stations, line.station, m_ports.fold);
        if (station == 0)
            return fail(answer, RunOutcome::stationNotFound, stationNotFoundMessage(line.station));
    }
    if (line.recordMode)
        return recordWith(line.minutes, station, answer, std::move(over));
    if (line.wakeMode) {
        m_ports.player.wakeWithStation(station);
        return answer({});
    }
    if (station != 0)
        m_ports.player.playStation(station);
    answer({});
}

void CommandRun::recordWith(int minutes, int station, const Answer& answer, std::function<void()> over)
{
    // A recorder that runs already takes the minutes, unless it is busy: it answers which. The
    // station's name goes with them, so that the recording carries it from its start.
    const std::vector<std::string> words =
        RecorderRelay::recordingWords(minutes,
                                      station != 0 ? fullText(m_ports.stations, station, TextField::name) : "");
    // This first attempt waits 0 ms. Any reply means a recorder is listening; no reply leads to
    // starting one and handing over the same words with a wait of up to 20 s. The lambdas copy
    // answer and over, so both stay valid if the reply comes after this method has returned.
    m_ports.channel.handOver(
        words, std::chrono::milliseconds(0), [=, this](const std::optional<HandOverAnswer>& reply) {
            if (reply)
                return recorderAnswered(reply, false, minutes, station, answer, over);
            switch (m_ports.recorder.startRecorder(true)) {
            case RecorderStart::notFound:
                return fail(answer, RunOutcome::noRecorder,
                            std::string(recorderFailedMessage) + ": the audio recorder is not installed." +
                                nothingRecorded);
            case RecorderStart::failed:
                return fail(answer, RunOutcome::noRecorder, std::string(recorderFailedMessage) + "." + nothingRecorded);
            case RecorderStart::alreadyRunning:
            case RecorderStart::started: break;
            }
            m_ports.channel.handOver(words, recorderStartWait, [=, this](const std::optional<HandOverAnswer>& started) {
                recorderAnswered(started, true, minutes, station, answer, over);
            });
        });
}

void CommandRun::recorderAnswered(const std::optional<HandOverAnswer>& reply, bool startedRecorder, int minutes,
                                  int station, const Answer& answer, std::function<void()> over)
{
    // A refusal at the first attempt comes from a recorder that was already there, so it is left
    // running.
    if (!reply || reply->outcome != RunOutcome::done) {
        if (startedRecorder)
            m_ports.recorder.endStartedRecorder();
        if (!reply)
            return fail(answer, RunOutcome::failed,
                        std::string(recorderFailedMessage) + ": it did not answer." + nothingRecorded);
        return fail(answer, reply->outcome, reply->message);
    }
    // Playing waits until the recorder has taken the minutes, so that a refusal leaves what plays
    // untouched.
    if (station != 0)
        m_ports.player.playStation(station);
    m_recording = true;
    if (m_recordingStarted)
        m_recordingStarted();
    m_over = std::move(over);
    // For 90 minutes this is 90 * 60000 + 3000 = 5403000 ms, multiplied in 64 bits so that many
    // minutes cannot overflow an int.
    m_ports.timer.start(std::int64_t{minutes} * 60000 + recordingOverMarginMilliseconds);
    answer({});
}

void CommandRun::timerRanOut()
{
    m_ports.timer.stop();
    if (!m_recording)
        return;
    // The flag and m_over are cleared before the callback is called, so a callback that starts
    // another recording keeps its new state.
    m_recording = false;
    m_ports.recorder.endStartedRecorder();
    if (const auto over = std::exchange(m_over, {}))
        over();
}

void CommandRun::fail(const Answer& answer, RunOutcome outcome, const std::string& message)
{
    m_ports.report.tell(message);
    answer({outcome, message});
}
