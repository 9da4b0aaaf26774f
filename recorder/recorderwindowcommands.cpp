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
    Fcontrol->startbuttonClick(sender == startbutton);
}

void RecorderWindow::stopbuttonClick()
{
    startbuttonClick(stopbutton);
}

void RecorderWindow::PauseButtonClick()
{
    Fcontrol->PauseButtonClick();
}

void RecorderWindow::TimerTimer()
{
    Fcontrol->soundLost(framesDroppedByServer());
    Fcontrol->TimerTimer();
}

long long RecorderWindow::framesDroppedByServer() const
{
    return m_framesLost;
}

void RecorderWindow::captureLost(long long frames)
{
    m_framesLost = frames;
}

void RecorderWindow::captureOverrun()
{
    Fcontrol->captureOverrun();
}

void RecorderWindow::encoderfailed(const IEncoder& encoder, const QString& text)
{
    Fcontrol->encoderfailed(encoder, text.toStdString());
}

void RecorderWindow::encoderrecorded(const IEncoder& encoder, qint64 frames)
{
    Fcontrol->encoderrecorded(encoder, frames);
}

HandOverAnswer RecorderWindow::takeparameters(const std::vector<std::string>& parameters)
{
    const RecorderCommandLine commandline = readRecorderCommandLine(parameters);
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
    Fcontrol->takePlaying(commandline.station, commandline.title);
    // The player telling what it plays does not raise the window; a command line does.
    const bool onlyPlaying = commandline.recordingMinutes < 0 && (commandline.station || commandline.title);
    if (!onlyPlaying)
        bringtofront();
    if (commandline.recordingMinutes < 0)
        return {};
    return Fcontrol->takeminutes(commandline.recordingMinutes);
}

void RecorderWindow::inputbuttonClick()
{
    // The row chosen names a source of the list shown, whatever the list is by the next start.
    const std::vector<TCaptureSource> shown = Fparts.listsources();
    int result = dialogcancel;
    {
        Tchooseinputdevice dialog(this, descriptionsof(shown));
        dialog.selectdevice(Fchosen.description);
        applyrecordercolours(dialog);
        result = Fparts.execdialog(dialog);
    }
    if (const auto choice = choicefor(result, shown)) {
        Fchosen = *choice;
        showInput(false);
        if (leveldisplay)
            leveldisplay->sourcechanged();
    }
}

void RecorderWindow::filelabelClick()
{
    const QString file = QString::fromStdString(Fcontrol->view().lastFile);
    if (file.isEmpty())
        return;
    if (Fparts.showfile && QFileInfo::exists(file))
        Fparts.showfile(file);
    else
        Fparts.openurl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
}

void RecorderWindow::folderlabelClick()
{
    Fcontrol->makefolderifdoesntexist();
    Fparts.openurl(QUrl::fromLocalFile(QString::fromStdString(Fcontrol->savefolder())));
}

void RecorderWindow::Label2Click()
{
    Fparts.openurl(QUrl(QString::fromLatin1(otherproductpage)));
}

namespace {
// Nothing happens when the sound server's volume control is not installed.
void openMixer(const TRecorderParts& parts, MixerPage page)
{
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
    openMixer(Fparts, MixerPage::inputDevices);
}

void RecorderWindow::playbacklevelsbuttonClick()
{
    openMixer(Fparts, MixerPage::outputDevices);
}

void RecorderWindow::aboutbuttonClick()
{
    TAboutForm about(this, Fparts.openurl);
    about.Verlabel->setText(QString::fromLatin1(recorderversion));
    applyrecordercolours(about);
    Fparts.execdialog(about);
}
