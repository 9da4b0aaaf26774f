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

void TForm1::openClick()
{
    Topenform dialog(this, QString::fromStdString(Flastaddress), Fchoosefile);
    dialog.move(x() + openDialogOffset, y() + openDialogOffset);
    if (Fshell.execdialog(dialog) != QDialog::Accepted)
        return;
    const std::string text = dialog.Edit1->text().toStdString();
    if (playtypedaddress(text))
        Flastaddress = trimmed(text);
}

void TForm1::About1Click()
{
    TAboutForm about(this, Fshell.openurl);
    about.pathedit->setText(QString::fromStdString(m_session->cataloguePath()));
    const QRect frame = frameGeometry();
    const Point origin = aboutBoxOrigin({frame.left(), frame.top(), frame.width(), frame.height()},
                                        about.frameGeometry().width(), about.frameGeometry().height());
    about.move(origin.x, origin.y);
    Fshell.execdialog(about);
}

void TForm1::Help1Click()
{
    Fshell.openurl(QUrl::fromLocalFile(QString::fromStdString(helpFile("tarntvradio_help.html", "tarntvradio"))));
}

void TForm1::FAQ1Click()
{
    Fshell.openurl(QUrl(QString::fromLatin1(faqpage)));
}

void TForm1::addlabelClick()
{
    Fshell.openurl(QUrl(QString::fromLatin1(otherproductpage)));
}

// Nothing happens when the sound server's volume control is not installed.
void TForm1::openMixer(MixerPage page)
{
    const MixerCommand command = mixerCommand(page, Fshell.findprogram);
    if (!command.program.empty())
        Fshell.launcher->startDetached(command.program, command.arguments);
}

void TForm1::Mixer1Click()
{
    openMixer(MixerPage::inputDevices);
}

void TForm1::PlaybackMixer1Click()
{
    openMixer(MixerPage::outputDevices);
}
