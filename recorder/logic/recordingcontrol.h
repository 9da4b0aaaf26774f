#pragma once
#include "common/clock.h"
#include "common/folders.h"
#include "common/runoutcome.h"
#include "recorder/logic/outputformats.h"
#include "recorder/logic/recorderports.h"
#include "recorder/logic/recordersettings.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

// What the recording controls of the main window show; the window copies it after each change.
struct TRecordingView {
    bool startenabled = true;
    bool stopenabled = false;
    bool pauseenabled = false;
    bool inputenabled = true;
    bool timeron = false;
    bool paused = false;  // the pause button shows itself pressed
    std::string status;  // the recording state: "Recording", "Recording paused" or empty
    std::string timetext;  // timelabel
    std::string folder;  // folderlabel
    std::string errmsg;  // errmsglabel: the whole text, shown reason first
    std::string overruns;  // overrunslabel
    std::string overrunshint;
    // The file the last recording wrote; empty while recording and before the first one.
    std::string lastFile;
};

// The input a recording takes, as the control sees it before each start.
class IRecordingInput {
public:
    virtual ~IRecordingInput() = default;
    // The description of the chosen input when the sound server does not list it now; nullopt
    // when it is there, when it is the default input, or when no list can be had.
    virtual std::optional<std::string> missingInput() = 0;
    // Asks the user a yes-or-no question; true for yes.
    virtual bool askYesNo(const std::string& question) = 0;
    // The default input is recorded from now on.
    virtual void chooseDefaultInput() = 0;
};

inline constexpr const char* defaultfoldername = "TBAR audio recordings";

// Start, Stop, Pause, the one-second timer and the timed end over the encoders of the output formats.
class TRecordingControl {
public:
    // One encoder for each output format, in the table's order.
    TRecordingControl(std::span<const OutputFormat> formats, std::vector<IEncoder*> encoders, const IClock& clock,
                      IFolders& folders, IRecorderWindow& window);

    // Where the chosen input is looked up before each start; without one it is always there.
    void useInput(IRecordingInput& input) { m_input = &input; }

    // The documents folder found at start-up; the recording folder is made from it.
    void setdocsfolder(const std::string& docsfolder);
    // Where recordings go, in this order, when neither the recording folder nor the documents
    // folder takes new files.
    void setFallbackFolders(std::vector<std::string> folders) { m_fallbackFolders = std::move(folders); }

    // The Save-as and Quality buttons, read at each start.
    TSaveAsType saveastype = TSaveAsType::mp3;
    TQuality quality = TQuality::high;
    int recminutes = -1;

    // Starts when called for the Start button and the chosen encoder is idle; otherwise stops.
    void startbuttonClick(bool fromstartbutton);
    // The timed recording of the command line, when the window is first shown. A run that cannot
    // record says why on the error output and ends the program with a failure, a few seconds later.
    void startscheduled();
    // A later start of the program hands over its minutes: an idle recorder starts a timed
    // recording of them; a running one keeps its recording. The answer says how it went.
    HandOverAnswer takeminutes(int minutes);
    // What the player plays now, when it said so: every encoder hears it.
    void takePlaying(const std::optional<std::string>& station, const std::optional<std::string>& title);
    void stopbuttonClick() { startbuttonClick(false); }
    void PauseButtonClick();
    void TimerTimer();
    void makefolderifdoesntexist();
    void applyquality();
    // The capture found more sound waiting than its buffer holds.
    void captureOverrun();
    // The sound server dropped this many frames of the running recording's input so far.
    void soundLost(long long frames);
    // An encoder's worker ended with a failure.
    void encoderfailed(const IEncoder& encoder, const std::string& text);
    // An encoder has written this many frames of its current recording.
    void encoderrecorded(const IEncoder& encoder, long long frames);

    bool recording() const { return !Fview.startenabled; }
    const TRecordingView& view() const { return Fview; }
    const std::string& savefolder() const { return Fsavefolder; }
    const std::string& docsfolder() const { return Fdocsfolder; }
    const IEncoder* currentout() const { return Fcurrentout; }
    double starttime() const { return Fstarttime; }
    double pausedtime() const { return Fpausedtime; }
    long long recordedframes() const { return Frecordedframes; }
    // How long the error of a failed timed run stays on show before the program ends.
    static constexpr int failureshowms = 5000;

private:
    IEncoder& chosenencoder() const;
    // Done, or why nothing is recorded; a timed start asks nothing and shows no message box.
    HandOverAnswer startrecording(IEncoder& encoder, bool timed);
    // Nothing when the chosen input is there or the default is taken instead; else why not.
    std::optional<HandOverAnswer> checkInput(bool timed);
    void stoprecording();
    long long framelimit() const;
    void failtimedrun(const HandOverAnswer& failure);
    void setsavefolder(const std::string& folder);
    // Empty when the folder is there (made if need be) and takes new files, else why not.
    std::string folderProblem(const std::string& folder);

    std::span<const OutputFormat> m_formats;
    std::vector<IEncoder*> m_encoders;
    const IClock& Fclock;
    IFolders& Ffolders;
    IRecorderWindow& Fwindow;
    IRecordingInput* m_input = nullptr;
    TRecordingView Fview;
    std::string Fdocsfolder;
    std::string Fsavefolder;
    std::vector<std::string> m_fallbackFolders;
    IEncoder* Fcurrentout = nullptr;
    double Fstarttime = 0;
    double Fpausedtime = 0;
    long long Foverruns = 0;
    long long Frecordedframes = 0;
    long long m_lostFrames = 0;
    std::string m_currentFile;
    bool Ftimed = false;  // the running recording is a timed one: its failure ends the program
};
