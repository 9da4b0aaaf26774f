/*
 * Runs a recording from start to stop over one encoder per output format, and keeps the view that
 * the window copies. A start checks the input, settles the folder, names the file, sets the
 * encoder up and runs it; only then does the view change to recording. The encoder's reports of
 * written frames drive the time shown and the timed end, which stops the recording and ends the
 * program. Fview.startenabled doubles as the state, since recording() is its opposite, so the
 * point at which it changes matters.
 */
#include "recorder/logic/recordingcontrol.h"

#include "recorder/logic/filenames.h"
#include "recorder/logic/statustexts.h"

#include <stdexcept>

// Formats and encoders belong together by index. The encoders are not owned; they, the clock, the
// folders and the window must outlive this object.
TRecordingControl::TRecordingControl(std::span<const OutputFormat> formats, std::vector<IEncoder*> encoders,
                                     const IClock& clock, IFolders& folders, IRecorderWindow& window)
    : m_formats(formats), m_encoders(std::move(encoders)), Fclock(clock), Ffolders(folders), Fwindow(window)
{}

void TRecordingControl::setdocsfolder(const std::string& docsfolder)
{
    Fdocsfolder = docsfolder;
    // Plain joining: without a documents folder this names a folder at the root.
    setsavefolder(docsfolder + "/" + defaultfoldername);
}

void TRecordingControl::setsavefolder(const std::string& folder)
{
    Fsavefolder = folder;
    Fview.folder = folder;
}

IEncoder& TRecordingControl::chosenencoder() const
{
    return *m_encoders.at(formatIndex(m_formats, saveastype));
}

void TRecordingControl::startbuttonClick(bool fromstartbutton)
{
    IEncoder& encoder = chosenencoder();
    // The chosen encoder decides whether to start, but stoprecording stops Fcurrentout, the one
    // last started, even when saveastype has changed since.
    if (fromstartbutton && encoder.status() == TEncoderStatus::idle)
        startrecording(encoder, false);
    else
        stoprecording();
}

void TRecordingControl::startscheduled()
{
    if (recminutes <= 0)
        return;
    IEncoder& encoder = chosenencoder();
    if (encoder.status() != TEncoderStatus::idle) {
        failtimedrun({RunOutcome::failed, lastRecordingBusyText()});
        return;
    }
    const HandOverAnswer outcome = startrecording(encoder, true);
    if (outcome.outcome != RunOutcome::done)
        failtimedrun(outcome);
}

HandOverAnswer TRecordingControl::takeminutes(int minutes)
{
    if (minutes < fewestRecordingMinutes || minutes > mostRecordingMinutes)
        return {RunOutcome::badCommandLine, badMinutesMessage(std::to_string(minutes))};
    if (recording())
        return {RunOutcome::recorderBusy, recordingRunsText()};
    IEncoder& encoder = chosenencoder();
    if (encoder.status() != TEncoderStatus::idle)
        return {RunOutcome::recorderBusy, lastRecordingBusyText()};
    // framelimit() reads recminutes during the start, so the new value goes in first. After a
    // failed start the old one returns, or a later Start click would use these minutes as its
    // limit.
    const int before = recminutes;
    recminutes = minutes;
    const HandOverAnswer outcome = startrecording(encoder, true);
    if (outcome.outcome != RunOutcome::done)
        recminutes = before;
    return outcome;
}

// The cast comes first so that the product is computed in long long: 2 minutes at 48000 frames a
// second give 5760000.
long long TRecordingControl::framelimit() const
{
    // 0 minutes (and -1) mean no timed end.
    return recminutes > 0 ? static_cast<long long>(recminutes) * 60 * framespersecond : 0;
}

std::optional<HandOverAnswer> TRecordingControl::checkInput(bool timed)
{
    if (!m_input)
        return std::nullopt;
    const auto missing = m_input->missingInput();
    if (!missing)
        return std::nullopt;
    // A timed run records what was chosen or nothing; the user may take the default instead.
    if (!timed && m_input->askYesNo(recordDefaultQuestion(*missing))) {
        m_input->chooseDefaultInput();
        return std::nullopt;
    }
    return HandOverAnswer{RunOutcome::inputMissing, missingInputText(*missing)};
}

HandOverAnswer TRecordingControl::startrecording(IEncoder& encoder, bool timed)
{
    // A failure of the last recording is old news; one of the folder is this start's.
    Fview.errmsg.clear();
    // Asked before the folder and the encoder are touched, so a refusal changes only the error
    // text.
    if (const auto refusal = checkInput(timed)) {
        Fview.errmsg = refusal->message;
        Fwindow.showstate();
        return *refusal;
    }
    // May move Fsavefolder to a fallback, so it has to run before the file name is built from that
    // folder.
    makefolderifdoesntexist();
    const std::string name =
        makefilename(Fsavefolder, Fclock.now(), std::string(formatOf(m_formats, saveastype).extension));
    m_currentFile = uniquefilename(name, [this](const std::string& path) { return Ffolders.fileExists(path); });
    encoder.setfilename(m_currentFile);
    applyquality();
    encoder.setframelimit(framelimit());
    Fcurrentout = &encoder;
    // A failure leaves here before the view is changed below, so recording() is still false and no
    // button has to be put back.
    try {
        encoder.run();
    } catch (const std::exception& error) {
        m_currentFile.clear();
        Fview.errmsg = error.what();
        Fwindow.showstate();
        // The whole reason, where the user can read all of it.
        if (!timed)
            Fwindow.showmessage(Fview.errmsg);
        return {RunOutcome::failed, Fview.errmsg};
    }
    // Sound flows into the file now: the time starts from its first frame.
    Ftimed = timed || recminutes > 0;
    // Cleared before TimerTimer runs below: a frame count left from an earlier recording could
    // already reach the limit and end this one at once.
    Frecordedframes = 0;
    m_lostFrames = 0;
    Fview.lastFile.clear();
    Fview.status = "Recording";
    Fview.paused = false;
    Fview.startenabled = false;
    Fview.inputenabled = false;
    Fview.stopenabled = true;
    Fview.pauseenabled = true;
    Fstarttime = Fclock.now();
    Fpausedtime = 0;
    Fview.timeron = true;
    Fwindow.showstate();
    TimerTimer();
    return {};
}

void TRecordingControl::failtimedrun(const HandOverAnswer& failure)
{
    Fview.errmsg = failure.message;
    Fwindow.showstate();
    Fwindow.reporterror(failure.message);
    Fwindow.delay(failureshowms);
    Fwindow.endapplication(exitCodeOf(failure.outcome));
}

void TRecordingControl::stoprecording()
{
    if (Fcurrentout)
        Fcurrentout->stop();
    // Must come before startenabled is set, which makes recording() false. A stop with nothing
    // running leaves lastFile as it was.
    if (recording())
        Fview.lastFile = m_currentFile;
    Ftimed = false;
    Fview.paused = false;
    Fview.stopenabled = false;
    Fview.startenabled = true;
    Fview.status.clear();
    Fview.pauseenabled = false;
    Fview.inputenabled = true;
    Fview.timeron = false;
    Fview.timetext.clear();
    Fwindow.showstate();
}

std::string TRecordingControl::folderProblem(const std::string& folder)
{
    if (!Ffolders.folderExists(folder))
        return Ffolders.createFolders(folder);
    return Ffolders.whyNotWritable(folder);
}

void TRecordingControl::makefolderifdoesntexist()
{
    const std::string reason = folderProblem(Fsavefolder);
    if (reason.empty())
        return;
    // The recordings go to the first folder that takes them, and the window says where and why.
    std::vector<std::string> candidates{Fdocsfolder};
    candidates.insert(candidates.end(), m_fallbackFolders.begin(), m_fallbackFolders.end());
    for (const std::string& candidate : candidates) {
        // folderProblem may create the folder, so it is asked last, once empty names and the
        // folder that already failed are ruled out.
        if (candidate.empty() || candidate == Fsavefolder || !folderProblem(candidate).empty())
            continue;
        Fview.errmsg = folderfallbacktext(Fsavefolder, candidate, reason);
        // The fallback stays the save folder for later starts too.
        setsavefolder(candidate);
        Fwindow.showstate();
        return;
    }
    // None takes them: the recording itself says that its file cannot be made.
    Fview.errmsg = folderUnwritableText(Fsavefolder, reason);
    Fwindow.showstate();
}

void TRecordingControl::applyquality()
{
    // Sets the encoders of all formats, not just the chosen one. The quality's number is the
    // index, so each format's qualities must stand in the order low, high, excellent.
    for (std::size_t i = 0; i < m_formats.size() && i < m_encoders.size(); ++i)
        m_encoders[i]->setquality(m_formats[i].qualities.at(static_cast<std::size_t>(quality)));
}

void TRecordingControl::PauseButtonClick()
{
    if (!Fcurrentout)
        return;
    if (Fcurrentout->status() == TEncoderStatus::paused) {
        Fcurrentout->resume();
        Fview.status = "Recording";
        Fview.paused = false;
        Fview.timeron = true;
        Fstarttime = Fclock.now();
    } else {
        Fcurrentout->pause();
        // Adds up the spans that ran before each pause, not the pauses: started at 100 and paused
        // at 130 gives 30; resumed at 200 and paused at 210 gives 40. timeron stays set here, and
        // the next TimerTimer clears it when it finds the encoder paused.
        Fpausedtime += Fclock.now() - Fstarttime;
        Fview.status = "Recording paused";
        Fview.paused = true;
    }
    Fwindow.showstate();
}

void TRecordingControl::TimerTimer()
{
    if (Fview.startenabled || (Fcurrentout && Fcurrentout->status() == TEncoderStatus::paused)) {
        Fview.timeron = false;
        Fwindow.showstate();
        return;
    }
    // The time is that of the sound written, so paused spans and stalls stay out of it.
    Fview.timetext = formatframes(Frecordedframes);
    Fwindow.showstate();
    const long long limit = framelimit();
    if (limit > 0 && Frecordedframes >= limit) {
        if (m_lostFrames > 0)
            Fwindow.reporterror(lostSecondsHint(m_lostFrames));
        // Stopping first makes recording() false, so a tick or frame report that arrives during
        // the wait does not run the timed end again.
        stopbuttonClick();
        Fwindow.delay(1000);
        Fwindow.endapplication(0);
    }
}

// Counts on across recordings, while soundLost tells of the running one. Both write the same
// label, so the later call is the one shown.
void TRecordingControl::captureOverrun()
{
    ++Foverruns;
    Fview.overruns = lostsoundtext(Foverruns);
    Fview.overrunshint = lostsoundhint(Foverruns);
    Fwindow.showstate();
}

// Takes a total so far, not an increase, so a repeated value has nothing new to show.
void TRecordingControl::soundLost(long long frames)
{
    if (frames == m_lostFrames)
        return;
    m_lostFrames = frames;
    Fview.overruns = lostSecondsText(frames);
    Fview.overrunshint = lostSecondsHint(frames);
    Fwindow.showstate();
}

void TRecordingControl::encoderfailed(const IEncoder& encoder, const std::string& text)
{
    Fview.errmsg = text;
    // Only the running recording ends; a late failure of an earlier file is just shown.
    if (&encoder != Fcurrentout || !recording()) {
        Fwindow.showstate();
        return;
    }
    // Kept aside because stoprecording clears Ftimed, and the choice below depends on it.
    const bool timed = Ftimed;
    stoprecording();
    if (timed)
        failtimedrun({RunOutcome::failed, text});
    else
        Fwindow.showmessage(text);
}

// Tells all encoders, so that one chosen later has heard it too. An absent value is not passed on,
// while an empty text is.
void TRecordingControl::takePlaying(const std::optional<std::string>& station, const std::optional<std::string>& title)
{
    for (IEncoder* encoder : m_encoders) {
        if (station)
            encoder->setStation(*station);
        if (title)
            encoder->setTitle(*title);
    }
}

void TRecordingControl::encoderrecorded(const IEncoder& encoder, long long frames)
{
    // Reports from another encoder, or ones that come in after the stop, must not move the time or
    // trigger the timed end.
    if (&encoder != Fcurrentout || !recording())
        return;
    Frecordedframes = frames;
    // The timed end follows the last frame at once rather than at the next tick.
    const long long limit = framelimit();
    if (limit > 0 && frames >= limit)
        TimerTimer();
}
