#include "player/ui/formcouplingwindow.h"

#include "player/ui/mainform.h"
#include "player/ui/messagebox.h"
#include "player/playback/playercore.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QRadioButton>

#include <iostream>

bool TFormCouplingWindow::linked() const
{
    return Fform.m_linkToRecorder->isChecked();
}

void TFormCouplingWindow::setLinked(bool linked)
{
    Fform.m_linkToRecorder->setChecked(linked);
}

bool TFormCouplingWindow::maximised() const
{
    return Fform.isMaximized();
}

bool TFormCouplingWindow::active() const
{
    return Fform.isActiveWindow();
}

Bounds TFormCouplingWindow::outerBounds() const
{
    const QRect frame = Fform.frameGeometry();
    return {frame.left(), frame.top(), frame.width(), frame.height()};
}

void TFormCouplingWindow::raise()
{
    Fform.raise();
}

void TFormCouplingWindow::processPendingEvents()
{
    QApplication::processEvents();
}

void TFormCouplingWindow::showMessage(const std::string& text)
{
    ::showmessage(&Fform, text);
}

void TFormCouplingWindow::playStation(int index)
{
    // The list's filters stay as the user left them: the station's row is selected only where
    // the list shows it.
    for (int row = 0; row < Fform.m_stationList->count(); ++row) {
        if (Fform.stationIndex(row) == index) {
            Fform.selectRow(row);
            Fform.setTopRow(row);
            break;
        }
    }
    Fform.core().playNamedStation(index);
}

void TFormCouplingWindow::wakeWithStation(int index)
{
    // Silent from the start: the ramp sets the volume the new stream starts with.
    Fform.startWakeUpRamp();
    playStation(index);
}

void TFormCouplingWindow::tell(const std::string& message)
{
    std::cerr << "tarntvradio: " << message << std::endl;
    Fform.m_displays->setstatusline(message);
    if (m_notify)
        m_notify("Tarnby's Duririva RO raz Evere", message);
}
