#include "recorder/logic/recordingcontrol.h"

#include "recorder/logic/filenames.h"
#include "recorder/logic/quality.h"
#include "recorder/logic/statustexts.h"

TRecordingControl::TRecordingControl(TEncoders encoders, const IClock& clock, IFolders& folders,
                                     IRecorderWindow& window)
    : Fencoders(encoders), Fclock(clock), Ffolders(folders), Fwindow(window)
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
    switch (saveastype) {
    case TSaveAsType::mp3: return Fencoders.mp3;
    case TSaveAsType::wma: return Fencoders.wma;
    case TSaveAsType::ogg: break;
    }
    return Fencoders.ogg;
}

std::string TRecordingControl::chosenextension() const
{
    switch (saveastype) {
    case TSaveAsType::mp3: return "mp3";
    case TSaveAsType::wma: return "wma";
    case TSaveAsType::ogg: break;
    }
    return "ogg";
}

void TRecordingControl::startbuttonClick(bool fromstartbutton)
{
    IEncoder& encoder = chosenencoder();
    if (fromstartbutton && encoder.status() == TEncoderStatus::idle)
        startrecording(encoder);
    else
        stoprecording();
}

void TRecordingControl::startrecording(IEncoder& encoder)
{
    // A failure of the last recording is old news; one of the folder is this start's.
    Fview.errmsg.clear();
    makefolderifdoesntexist();
    encoder.setfilename(makefilename(Fsavefolder, Fclock.now(), chosenextension()));
    applyquality();
    Fcurrentout = &encoder;
    try {
        encoder.run();
    } catch (...) {
        Fwindow.showmessage("Could not start encoder.");
        return;
    }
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
}

void TRecordingControl::stoprecording()
{
    if (Fcurrentout)
        Fcurrentout->stop();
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
    if (Ffolders.folderexists(Fsavefolder))
        return;
    const std::string reason = Ffolders.createfolders(Fsavefolder);
    if (!reason.empty()) {
        // The recordings still go somewhere, and the window says where and why.
        Fview.errmsg = folderfallbacktext(Fsavefolder, Fdocsfolder, reason);
        setsavefolder(Fdocsfolder);
        Fwindow.showstate();
    }
}

void TRecordingControl::applyquality()
{
    const TEncoderQuality settings = qualityfor(quality);
    Fencoders.mp3.setquality(settings);
    Fencoders.wma.setquality(settings);
    Fencoders.ogg.setquality(settings);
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
    const double elapsed = Fclock.now() - Fstarttime + Fpausedtime;
    Fview.timetext = formatelapsed(elapsed);
    Fwindow.showstate();
    if (recminutes != -1 && elapsedseconds(elapsed) >= static_cast<long long>(recminutes) * 60) {
        stopbuttonClick();
        Fwindow.delay(1000);
        Fwindow.endapplication();
    }
}

void TRecordingControl::DXAudioInOverrun()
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
    if (&encoder == Fcurrentout && recording())
        stoprecording();
    else
        Fwindow.showstate();
}
