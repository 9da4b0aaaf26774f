#pragma once
#include "recorder/logic/recordingcontrol.h"
#include "recorder/recorderparts.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;
class QFrame;

// The recorder's main window "Tarnby's Audio Recorder": its controls, settings, command line and
// the recording commands, forwarded to the recording control.
class RecorderWindow final : public QWidget, private IRecorderWindow, private IRecordingInput {
    Q_OBJECT
public:
    explicit RecorderWindow(RecorderParts parts, QWidget* parent = nullptr);
    ~RecorderWindow() override;

    TRecordingControl& control() { return *m_control; }
    int recordingMinutes() const { return m_control->recminutes; }
    // The chosen source's description, as the settings keep it; empty: the default source.
    const std::string& deviceName() const { return m_chosenSource.description; }
    const TCaptureSource& chosenSource() const { return m_chosenSource; }

    void startbuttonClick(QObject* sender);
    void stopbuttonClick();
    void pauseButtonClick();
    void showElapsedTime();
    void inputbuttonClick();
    void folderlabelClick();
    void makerLinkClick();
    void recordinglevelsbuttonClick();
    void playbacklevelsbuttonClick();
    void aboutbuttonClick();
    // The recording's encoder counts sound the sound server dropped: the running total.
    void captureLost(long long frames);
    void captureOverrun();
    void encoderfailed(const IEncoder& encoder, const QString& text);
    void encoderrecorded(const IEncoder& encoder, qint64 frames);
    // A later start of the program handed over its command line: minutes start a timed recording,
    // the end request ends the program at once (its recording's file completed). The answer says
    // how it went.
    HandOverAnswer takeparameters(const std::vector<std::string>& parameters);
    // The file of the last recording, selected in the file manager where it can, else its folder.
    void filelabelClick();

    // A second copy was started: come to the front.
    void bringtofront();
    // The desktop session asks whether it may end: a recording is stopped, and it may.
    void querysessionend();
    // The desktop session ends (or the process is told to terminate): stop a recording, then end.
    void sessionend();
    // Writes the settings; run once, when the window goes.
    void writeSettingsOnce();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    long long m_framesLost = 0;
    void setUpWindow();
    void createcontrols();
    void createlevels();
    void choosedevice();
    void readthecommandline();
    void applysettings(const TRecorderSettings& settings);
    TRecorderSettings currentsettings() const;
    // The chosen source in the sound server's list of now: its name for a recording.
    std::string sourcename();
    void syncchoices();
    void keeponitsscreen();
    // The input label says which input the next or the running recording takes.
    void showInput(bool missing);
    // Sound the sound server dropped from the running recording's input, in frames.
    long long framesDroppedByServer() const;

    // IRecordingInput
    std::optional<std::string> missingInput() override;
    bool askYesNo(const std::string& question) override;
    void chooseDefaultInput() override;

    // IRecorderWindow
    void showstate() override;
    void showmessage(const std::string& text) override;
    void reporterror(const std::string& text) override;
    void delay(int milliseconds) override;
    void endapplication(int exitcode) override;

    RecorderParts m_parts;
    TCaptureSource m_chosenSource;
    bool m_shown = false;
    bool m_destroyed = false;

    QPushButton* m_inputButton = nullptr;
    QPushButton* m_startButton = nullptr;
    QPushButton* m_stopButton = nullptr;
    QPushButton* m_pauseButton = nullptr;
    QGroupBox* m_formatGroup = nullptr;
    std::vector<QRadioButton*> m_formatButtons;  // in the order of the output formats
    QGroupBox* m_qualityGroup = nullptr;
    QRadioButton* m_lowQualityButton = nullptr;
    QRadioButton* m_highQualityButton = nullptr;
    QRadioButton* m_excellentQualityButton = nullptr;
    QFrame* m_statusPanel = nullptr;
    QLabel* m_statusLabel = nullptr;
    QLabel* m_timeLabel = nullptr;
    QLabel* m_fileLabel = nullptr;  // the file written, in the panel while no recording runs
    QLabel* m_inputLabel = nullptr;
    QLabel* m_folderCaption = nullptr;
    QLabel* m_folderLabel = nullptr;
    QToolButton* m_recordingLevelsButton = nullptr;
    QToolButton* m_playbackLevelsButton = nullptr;
    QLabel* m_makerLink = nullptr;
    QPushButton* m_aboutButton = nullptr;
    QLabel* m_errorLabel = nullptr;
    QLabel* m_overrunsLabel = nullptr;
    QTimer* m_secondTimer = nullptr;
    class LevelDisplay* m_levelDisplay = nullptr;

    // Declared last: destroyed first, so a running encoder completes its file while the window
    // still exists.
    std::vector<std::unique_ptr<IEncoder>> m_encoders;  // in the order of the output formats
    std::unique_ptr<TRecordingControl> m_control;
};
