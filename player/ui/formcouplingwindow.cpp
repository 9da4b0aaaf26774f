#include "player/ui/formcouplingwindow.h"

#include "player/ui/mainform.h"
#include "player/ui/messagebox.h"
#include "player/playback/playercore.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QRadioButton>

#include <iostream>

bool CouplingWindow::linked() const
{
    return m_window.m_linkToRecorder->isChecked();
}

void CouplingWindow::setLinked(bool linked)
{
    m_window.m_linkToRecorder->setChecked(linked);
}

bool CouplingWindow::maximised() const
{
    return m_window.isMaximized();
}

bool CouplingWindow::active() const
{
    return m_window.isActiveWindow();
}

Bounds CouplingWindow::outerBounds() const
{
    const QRect frame = m_window.frameGeometry();
    return {frame.left(), frame.top(), frame.width(), frame.height()};
}

void CouplingWindow::raise()
{
    m_window.raise();
}

void CouplingWindow::processPendingEvents()
{
    QApplication::processEvents();
}

void CouplingWindow::showMessage(const std::string& text)
{
    ::showmessage(&m_window, text);
}

void CouplingWindow::playStation(int index)
{
    // The list's filters stay as the user left them: the station's row is selected only where
    // the list shows it.
    for (int row = 0; row < m_window.m_stationList->count(); ++row) {
        if (m_window.stationIndex(row) == index) {
            m_window.selectRow(row);
            m_window.setTopRow(row);
            break;
        }
    }
    m_window.core().playNamedStation(index);
}

void CouplingWindow::wakeWithStation(int index)
{
    // Silent from the start: the ramp sets the volume the new stream starts with.
    m_window.startWakeUpRamp();
    playStation(index);
}

void CouplingWindow::tell(const std::string& message)
{
    std::cerr << "tarntvradio: " << message << std::endl;
    m_window.m_displays->setstatusline(message);
    if (m_notify)
        m_notify("Tarnby's Duririva RO raz Evere", message);
}
