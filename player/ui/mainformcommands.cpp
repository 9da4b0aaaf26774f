// The main window's smaller commands: Open, About, help, FAQ, the mixers and the advertising link.
#include "common/mixer.h"
#include "player/ui/aboutform.h"
#include "player/ui/mainform.h"
#include "player/ui/makerpages.h"
#include "player/ui/openform.h"

#include "common/text.h"
#include "player/shell/layout.h"
#include "platform/qt/systemroutines.h"

#include <QLineEdit>

// The dialog opens with the last address this run dispatched; cancelling it leaves playback and
// that address as they were.
void PlayerWindow::openClick()
{
    OpenAddressDialog dialog(this, QString::fromStdString(m_lastAddress), chooseFile);
    dialog.move(x() + openDialogOffset, y() + openDialogOffset);
    if (m_shell.execdialog(dialog) != QDialog::Accepted)
        return;
    const std::string text = dialog.addressEdit->text().toStdString();
    // playTypedAddress() takes the text as typed; a trimmed copy is remembered only when an
    // address was dispatched, so accepting blank text keeps the earlier one.
    if (playTypedAddress(text))
        m_lastAddress = trimmed(text);
}

void PlayerWindow::aboutClick()
{
    PlayerAboutDialog about(this, m_shell.openurl);
    about.dataFileEdit->setText(QString::fromStdString(m_session->cataloguePath()));
    const QRect frame = frameGeometry();
    // move() places a window by its frame's corner, so the origin is worked out from frame
    // geometry, not the client area.
    const Point origin = aboutBoxOrigin({frame.left(), frame.top(), frame.width(), frame.height()},
                                        about.frameGeometry().width(), about.frameGeometry().height());
    about.move(origin.x, origin.y);
    m_shell.execdialog(about);
}

void PlayerWindow::helpClick()
{
    // fromLocalFile() builds the URL from a plain path, so a # or % in a folder name is not taken
    // for URL syntax.
    m_shell.openurl(QUrl::fromLocalFile(QString::fromStdString(helpFile("tarntvradio_help.html", "tarntvradio"))));
}

void PlayerWindow::faqClick()
{
    m_shell.openurl(QUrl(QString::fromLatin1(faqpage)));
}

void PlayerWindow::addLabelClick()
{
    m_shell.openurl(QUrl(QString::fromLatin1(otherproductpage)));
}

// Nothing happens when the sound server's volume control is not installed.
void PlayerWindow::openMixer(MixerPage page)
{
    const MixerCommand command = mixerCommand(page, m_shell.findprogram);
    if (!command.program.empty())
        m_shell.launcher->startDetached(command.program, command.arguments);
}

// The two mixer commands differ only in the page: input devices here, output devices in
// playbackMixerClick().
void PlayerWindow::mixerClick()
{
    openMixer(MixerPage::inputDevices);
}

void PlayerWindow::playbackMixerClick()
{
    openMixer(MixerPage::outputDevices);
}
