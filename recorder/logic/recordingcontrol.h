#pragma once
#include "common/clock.h"
#include "common/folders.h"
#include "recorder/logic/recorderports.h"
#include "recorder/logic/recordersettings.h"

#include <string>

// What the recording controls of the main window show; the window copies it after each change.
struct TRecordingView {
    bool startenabled = true;
    bool stopenabled = false;
    bool pauseenabled = false;
    bool inputenabled = true;
    bool timeron = false;
    std::string status;  // Label14
    std::string timetext;  // timelabel
    std::string folder;  // folderlabel
    std::string errmsg;  // errmsglabel: the whole text, shown reason first
    std::string overruns;  // overrunslabel
    std::string overrunshint;
};

inline constexpr const char* defaultfoldername = "TBAR audio recordings";

// Start, Stop, Pause, the one-second timer and the timed end over the three encoders.
class TRecordingControl {
public:
    struct TEncoders {
        IEncoder& mp3;
        IEncoder& wma;
        IEncoder& ogg;
    };

    TRecordingControl(TEncoders encoders, const IClock& clock, IFolders& folders, IRecorderWindow& window);

    // The documents folder found at start-up; the recording folder is made from it.
    void setdocsfolder(const std::string& docsfolder);

    // The Save-as and Quality buttons, read at each start.
    TSaveAsType saveastype = TSaveAsType::mp3;
    TQuality quality = TQuality::high;
    int recminutes = -1;

    // Starts when called for the Start button and the chosen encoder is idle; otherwise stops.
    void startbuttonClick(bool fromstartbutton);
    void stopbuttonClick() { startbuttonClick(false); }
    void PauseButtonClick();
    void TimerTimer();
    void makefolderifdoesntexist();
    void applyquality();
    // The capture found more sound waiting than its buffer holds.
    void DXAudioInOverrun();
    // An encoder's worker ended with a failure.
    void encoderfailed(const IEncoder& encoder, const std::string& text);

    bool recording() const { return !Fview.startenabled; }
    const TRecordingView& view() const { return Fview; }
    const std::string& savefolder() const { return Fsavefolder; }
    const std::string& docsfolder() const { return Fdocsfolder; }
    const IEncoder* currentout() const { return Fcurrentout; }
    double starttime() const { return Fstarttime; }
    double pausedtime() const { return Fpausedtime; }

private:
    IEncoder& chosenencoder() const;
    std::string chosenextension() const;
    void startrecording(IEncoder& encoder);
    void stoprecording();
    void setsavefolder(const std::string& folder);

    TEncoders Fencoders;
    const IClock& Fclock;
    IFolders& Ffolders;
    IRecorderWindow& Fwindow;
    TRecordingView Fview;
    std::string Fdocsfolder;
    std::string Fsavefolder;
    IEncoder* Fcurrentout = nullptr;
    double Fstarttime = 0;
    double Fpausedtime = 0;
    long long Foverruns = 0;
};
