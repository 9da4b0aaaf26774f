// The main window's commands: recording buttons, the input device, the folder, mixers and About.
#include "common/mixer.h"
#include "recorder/about.h"
#include "recorder/chooseinput.h"
#include "recorder/colours.h"
#include "recorder/recorderwindow.h"
#include "recorder/leveldisplay.h"

#include "recorder/logic/commandline.h"
#include "recorder/logic/inputdevices.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>

void RecorderWindow::startbuttonClick(QObject* sender)
{
    // The control learns just one thing about the sender: whether it was the start button. The
    // stop button, passed on by stopbuttonClick, arrives as false.
    m_control->startbuttonClick(sender == m_startButton);
}

void RecorderWindow::stopbuttonClick()
{
    startbuttonClick(m_stopButton);
}

void RecorderWindow::pauseButtonClick()
{
    m_control->PauseButtonClick();
}

void RecorderWindow::showElapsedTime()
{
    // The loss total goes in first, so the timer step that follows runs with the latest count
    // already handed over.
    m_control->soundLost(framesDroppedByServer());
    m_control->TimerTimer();
}

long long RecorderWindow::framesDroppedByServer() const
{
    return m_framesLost;
}

void RecorderWindow::captureLost(long long frames)
{
    // The count is a running total, so it replaces the old value: 100 and then 250 leave 250, not
    // 350.
    m_framesLost = frames;
}

void RecorderWindow::captureOverrun()
{
    m_control->captureOverrun();
}

void RecorderWindow::encoderfailed(const IEncoder& encoder, const QString& text)
{
    m_control->encoderfailed(encoder, text.toStdString());
}

void RecorderWindow::encoderrecorded(const IEncoder& encoder, qint64 frames)
{
    m_control->encoderrecorded(encoder, frames);
}

HandOverAnswer RecorderWindow::takeparameters(const std::vector<std::string>& parameters)
{
    const RecorderCommandLine commandline = readRecorderCommandLine(parameters);
    // Tested first, so an end request wins over a refusal or minutes in the same command line.
    if (commandline.endRequest) {
        // As the player's end request: the loop ends, and the window's destruction completes the
        // file. Queued, so the answer goes out first.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return {};
    }
    if (commandline.refusal) {
        bringtofront();
        return {RunOutcome::badCommandLine, *commandline.refusal};
    }
    m_control->takePlaying(commandline.station, commandline.title);
    // The player telling what it plays does not raise the window; a command line does.
    const bool onlyPlaying = commandline.recordingMinutes < 0 && (commandline.station || commandline.title);
    // Minutes below zero mean none were given. A title with -1 leaves the window where it is; a
    // title with 30 minutes raises it, and so does a command line with neither station, title nor
    // minutes.
    if (!onlyPlaying)
        bringtofront();
    if (commandline.recordingMinutes < 0)
        return {};
    return m_control->takeminutes(commandline.recordingMinutes);
}

void RecorderWindow::inputbuttonClick()
{
    // The row chosen names a source of the list shown, whatever the list is by the next start.
    const std::vector<TCaptureSource> shown = m_parts.listsources();
    int result = dialogcancel;
    {
        // The inner block ends the dialog's life before the choice is applied. The dialog lives on
        // the stack, so execdialog has to be done with it when it returns.
        InputDeviceDialog dialog(this, descriptionsof(shown));
        dialog.selectdevice(m_chosenSource.description);
        applyrecordercolours(dialog);
        result = m_parts.execdialog(dialog);
    }
    // Without a choice, the source, the input label and the level display stay as they were.
    // Otherwise the source is stored first, so the calls after it find the new one in
    // chosenSource().
    if (const auto choice = choicefor(result, shown)) {
        m_chosenSource = *choice;
        showInput(false);
        if (m_levelDisplay)
            m_levelDisplay->sourcechanged();
    }
}

void RecorderWindow::filelabelClick()
{
    const QString file = QString::fromStdString(m_control->view().lastFile);
    if (file.isEmpty())
        return;
    // An unset showfile, or a file since moved or deleted, leads to the folder instead: for
    // /home/a/x.wav that is /home/a.
    if (m_parts.showfile && QFileInfo::exists(file))
        m_parts.showfile(file);
    else
        m_parts.openurl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
}

void RecorderWindow::folderlabelClick()
{
    // The folder is made first so that the address opened next has something to show.
    m_control->makefolderifdoesntexist();
    m_parts.openurl(QUrl::fromLocalFile(QString::fromStdString(m_control->savefolder())));
}

void RecorderWindow::makerLinkClick()
{
    m_parts.openurl(QUrl(QString::fromLatin1(otherproductpage)));
}

namespace {
// Nothing happens when the sound server's volume control is not installed.
void openMixer(const RecorderParts& parts, MixerPage page)
{
    // findExecutable gives a full path or, for a program it does not find, an empty string, so
    // mixerCommand can look for programs without starting them.
    const MixerCommand command = mixerCommand(page, [](const std::string& name) {
        return QStandardPaths::findExecutable(QString::fromStdString(name)).toStdString();
    });
    if (command.program.empty())
        return;
    QStringList arguments;
    for (const std::string& argument : command.arguments)
        arguments << QString::fromStdString(argument);
    parts.startdetached(QString::fromStdString(command.program), arguments);
}
}  // namespace

void RecorderWindow::recordinglevelsbuttonClick()
{
    openMixer(m_parts, MixerPage::inputDevices);
}

void RecorderWindow::playbacklevelsbuttonClick()
{
    openMixer(m_parts, MixerPage::outputDevices);
}

void RecorderWindow::aboutbuttonClick()
{
    RecorderAboutDialog about(this, m_parts.openurl);
    about.Verlabel->setText(QString::fromLatin1(recorderversion));
    applyrecordercolours(about);
    m_parts.execdialog(about);
}
