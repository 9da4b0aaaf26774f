#include "recorder/logic/recordingcontrol.h"

#include "recorder/logic/filenames.h"
#include "recorder/logic/statustexts.h"

#include <stdexcept>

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
    if (encoder.status() != TEncoderStatus::idle || !startrecording(encoder, true))
        failtimedrun(Fview.errmsg.empty() ? "Could not start encoder." : Fview.errmsg);
}

std::optional<std::string> TRecordingControl::takeminutes(int minutes)
{
    if (minutes <= 0)
        return std::nullopt;
    if (recording())
        return "A recording is already running; it goes on.";
    IEncoder& encoder = chosenencoder();
    if (encoder.status() != TEncoderStatus::idle)
        return "The last recording is still being completed.";
    recminutes = minutes;
    if (!startrecording(encoder, true))
        return Fview.errmsg;
    return std::nullopt;
}

long long TRecordingControl::framelimit() const
{
    // 0 minutes (and -1) mean no timed end.
    return recminutes > 0 ? static_cast<long long>(recminutes) * 60 * framespersecond : 0;
}

bool TRecordingControl::startrecording(IEncoder& encoder, bool timed)
{
    // A failure of the last recording is old news; one of the folder is this start's.
    Fview.errmsg.clear();
    makefolderifdoesntexist();
    const std::string name =
        makefilename(Fsavefolder, Fclock.now(), std::string(formatOf(m_formats, saveastype).extension));
    encoder.setfilename(uniquefilename(name, [this](const std::string& path) { return Ffolders.fileExists(path); }));
    applyquality();
    encoder.setframelimit(framelimit());
    Fcurrentout = &encoder;
    try {
        encoder.run();
    } catch (const std::exception& error) {
        Fview.errmsg = error.what();
        Fwindow.showstate();
        if (!timed)
            Fwindow.showmessage("Could not start encoder.");
        return false;
    }
    // Sound flows into the file now: the time starts from its first frame.
    Ftimed = timed || recminutes > 0;
    Frecordedframes = 0;
    Fview.status = "Recording";
    Fview.startenabled = false;
    Fview.inputenabled = false;
    Fview.stopenabled = true;
    Fview.pauseenabled = true;
    Fstarttime = Fclock.now();
    Fpausedtime = 0;
    Fview.timeron = true;
    Fwindow.showstate();
    TimerTimer();
    return true;
}

void TRecordingControl::failtimedrun(const std::string& reason)
{
    Fwindow.reporterror(reason);
    Fwindow.delay(failureshowms);
    Fwindow.endapplication(1);
}

void TRecordingControl::stoprecording()
{
    if (Fcurrentout)
        Fcurrentout->stop();
    Ftimed = false;
    Fview.stopenabled = false;
    Fview.startenabled = true;
    Fview.status.clear();
    Fview.pauseenabled = false;
    Fview.inputenabled = true;
    Fview.timeron = false;
    Fview.timetext.clear();
    Fwindow.showstate();
}

void TRecordingControl::makefolderifdoesntexist()
{
    if (Ffolders.folderExists(Fsavefolder))
        return;
    const std::string reason = Ffolders.createFolders(Fsavefolder);
    if (!reason.empty()) {
        // The recordings still go somewhere, and the window says where and why.
        Fview.errmsg = folderfallbacktext(Fsavefolder, Fdocsfolder, reason);
        setsavefolder(Fdocsfolder);
        Fwindow.showstate();
    }
}

void TRecordingControl::applyquality()
{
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
        Fview.timeron = true;
        Fstarttime = Fclock.now();
    } else {
        Fcurrentout->pause();
        Fpausedtime += Fclock.now() - Fstarttime;
        Fview.status = "Recording paused";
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
        stopbuttonClick();
        Fwindow.delay(1000);
        Fwindow.endapplication(0);
    }
}

void TRecordingControl::captureOverrun()
{
    ++Foverruns;
    Fview.overruns = lostsoundtext(Foverruns);
    Fview.overrunshint = lostsoundhint(Foverruns);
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
    const bool timed = Ftimed;
    stoprecording();
    if (timed)
        failtimedrun(text);
}

void TRecordingControl::encoderrecorded(const IEncoder& encoder, long long frames)
{
    if (&encoder != Fcurrentout || !recording())
        return;
    Frecordedframes = frames;
    // The timed end follows the last frame at once rather than at the next tick.
    const long long limit = framelimit();
    if (limit > 0 && frames >= limit)
        TimerTimer();
}
