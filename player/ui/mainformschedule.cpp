// The schedules' dialog, the wake-up's rising volume and the sleep timer.
#include "player/app/schedulekeeper.h"
#include "player/catalogue/stationtexts.h"
#include "player/ui/mainform.h"
#include "player/ui/messagebox.h"
#include "player/ui/scheduleform.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTimer>

namespace {
// Offers the sleep timer's choices in a menu, passes the choice and the start of the wake-up's
// ramp to the session's playback, and opens the schedules' dialog. The timer's minutes are not
// kept here: the menu asks playback for them each time it opens. The schedule keeper is made when
// first needed and reused afterwards. Among the choices 0 stands for off.
constexpr int sleepChoices[] = {0, 15, 30, 60, 90};
}

void PlayerWindow::createPlaybackMenu(QMenu* menu)
{
    m_stopAfterMenu = menu->addMenu(QStringLiteral("Stop &after"));
    m_stopAfterMenu->setObjectName(QStringLiteral("stopAfter"));
    // An action group is exclusive by default, so checking one choice unchecks the one before.
    auto* group = new QActionGroup(m_stopAfterMenu);
    for (const int minutes : sleepChoices) {
        QAction* action = m_stopAfterMenu->addAction(minutes == 0 ? QStringLiteral("Off")
                                                                  : QStringLiteral("%1 minutes").arg(minutes));
        action->setObjectName(QStringLiteral("stopAfter%1").arg(minutes));
        action->setCheckable(true);
        action->setChecked(minutes == 0);
        action->setData(minutes);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, minutes] { setSleepTimer(minutes); });
    }
    // The choice shown is the timer's: after it has stopped playback it is off again.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        // Before playback exists the timer reads as 0, which checks the Off item.
        const int chosen = m_session->playing() ? m_session->playback().sleepMinutes() : 0;
        for (QAction* action : m_stopAfterMenu->actions())
            action->setChecked(action->data().toInt() == chosen);
    });
}

void PlayerWindow::startWakeUpRamp()
{
    m_session->playback().startWakeUpRamp();
}

void PlayerWindow::setSleepTimer(int minutes)
{
    m_session->playback().stopAfter(minutes);
}

void PlayerWindow::openSchedules()
{
    if (!m_schedules) {
        if (m_shell.scheduleSystem)
            m_scheduleSystem = m_shell.scheduleSystem();
        // Nothing is kept in this case, so the next call asks for the system again.
        if (!m_scheduleSystem) {
            showmessage(this, "Schedules are not available on this system.");
            return;
        }
        m_schedules = std::make_unique<ScheduleKeeper>(
            ScheduleKeeperPorts{*m_scheduleSystem->manager, *m_scheduleSystem->folder, *m_scheduleSystem->calendar,
                                m_scheduleSystem->playerPath, m_scheduleSystem->environment});
    }
    std::vector<std::string> stations;
    // The table counts from 1 and the vector from 0: the name of station 1 ends up in stations[0].
    for (int index = 1; index <= m_table.count(); ++index)
        stations.push_back(fullText(m_table, index, TextField::name));
    ScheduleForm form(*m_schedules, std::move(stations), m_shell.execdialog, this);
    // The form lives on the stack, so execdialog has to return only after the dialog is done.
    m_shell.execdialog(form);
}
