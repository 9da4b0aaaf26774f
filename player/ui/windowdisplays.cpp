/*
 * Carries out playback's display requests on the main window's widgets. The core's changes arrive
 * in nowplayingchanged, which passes the status to setstatusline and keeps the title and the
 * playing index, so that showtitle can run again when listfilled reports new rows. Message texts
 * get line feeds before they go to the message boxes. WindowTimer hands the timer port's calls to
 * a QTimer it does not own.
 */
#include "player/ui/windowdisplays.h"

#include "player/ui/dlmsg.h"
#include "player/ui/messagebox.h"
#include "platform/qt/systemroutines.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace {
QString qtext(const std::string& text)
{
    return QString::fromStdString(text);
}

// Messages break their lines with carriage returns, as the update's report does.
std::string withlinefeeds(std::string text)
{
    // A swap of one character for one: "a\rb" becomes "a\nb".
    std::replace(text.begin(), text.end(), '\r', '\n');
    return text;
}
}

WindowDisplays::WindowDisplays(const DisplayWidgets& widgets, QObject* parent) : QObject(parent), m_widgets(widgets)
{
    setObjectName(QStringLiteral("windowdisplays"));
}

void WindowDisplays::setstatusline(const std::string& text)
{
    const QString line = qtext(text);
    m_widgets.statuslabel->setText(line);
    // A QLabel has no signal for a changed text, so this one tells the listeners.
    emit statuslinechanged(line);
}

void WindowDisplays::nowplayingchanged(const TNowPlaying& now, const TNowPlayingChanges& changes)
{
    if (changes.status)
        setstatusline(now.status);
    // The index is taken over only with a title or station change; a change of status alone leaves
    // the tool tips as they are.
    if (changes.title || changes.station) {
        m_title = now.title;
        m_playingIndex = now.index;
        showtitle();
    }
}

void WindowDisplays::listfilled()
{
    showtitle();
}

void WindowDisplays::showtitle()
{
    const QString title = qtext(m_title);
    // The title label and the list may be null; the other widgets are used without a check and
    // must be set.
    if (m_widgets.titlelabel) {
        m_widgets.titlelabel->setText(title);
        m_widgets.titlelabel->setToolTip(title);
    }
    if (!m_widgets.list)
        return;
    for (int row = 0; row < m_widgets.list->count(); ++row) {
        QListWidgetItem* item = m_widgets.list->item(row);
        // Rows carry their station's index under UserRole. The test for more than 0 is needed
        // because a row without that data also reads as 0 and would match when nothing plays.
        const bool playing = m_playingIndex > 0 && item->data(Qt::UserRole).toInt() == m_playingIndex;
        // Other rows get an empty tip, which clears the one left by the station played before.
        item->setToolTip(playing ? title : QString());
    }
}

void WindowDisplays::setstatusbar(const std::string& text)
{
    // No timeout is given, so a message stays until another replaces it or an empty text clears
    // it.
    if (text.empty())
        m_widgets.statusbar->clearMessage();
    else
        m_widgets.statusbar->showMessage(qtext(text));
}

void WindowDisplays::setpanelvisible(bool visible)
{
    m_widgets.panel->setVisible(visible);
}

void WindowDisplays::setboxvisible(bool visible)
{
    m_widgets.wacontrolbox->setVisible(visible);
}

void WindowDisplays::setPlayerName(const std::string& name)
{
    const QString title = QStringLiteral("Music player control");
    m_widgets.wacontrolbox->setTitle(name.empty() ? title
                                                  : title + QStringLiteral(": ") + QString::fromStdString(name));
}

bool WindowDisplays::boxvisible() const
{
    return !m_widgets.wacontrolbox->isHidden();
}

void WindowDisplays::setcontrolsenabled(bool enabled)
{
    m_widgets.waplaybutton->setEnabled(enabled);
    m_widgets.wastopbutton->setEnabled(enabled);
    m_widgets.vol->setEnabled(enabled);
}

bool WindowDisplays::controlsenabled() const
{
    // The play button answers for all three controls, since setcontrolsenabled switches them
    // together.
    return m_widgets.waplaybutton->isEnabled();
}

void WindowDisplays::settimelabel(const std::string& text)
{
    m_widgets.watimelabel->setText(qtext(text));
}

void WindowDisplays::setvolumeslider(int position)
{
    // Moved by program, the slider reports the change as when the user moves it.
    m_widgets.vol->setValue(position);
}

bool WindowDisplays::mainwindowvisible() const
{
    // Unlike the flag boxvisible reads, this is true only once the window has been shown; a
    // minimised window still counts.
    return m_widgets.mainwindow->isVisible();
}

void WindowDisplays::showmessage(const std::string& text)
{
    ::showmessage(m_widgets.mainwindow, withlinefeeds(text));
}

void WindowDisplays::showerror(const std::string& text)
{
    ::showerror(m_widgets.mainwindow, withlinefeeds(text));
}

TNoticeAnswer WindowDisplays::showcomponentnotice(const std::string& text, const std::string& downloadurl)
{
    ComponentNoticeDialog notice(qtext(text), qtext(downloadurl), m_widgets.mainwindow);
    const bool ok = notice.exec() == QDialog::Accepted;
    // The dialog's "no more" choice is returned whether or not the notice was accepted.
    return {ok, notice.noMore()};
}

// Each true needs its own false: after two trues and one false the wait cursor is still on.
void WindowDisplays::setbusy(bool busy)
{
    // The override cursors stack, so nested downloads restore each other's pointer.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void WindowDisplays::settle(int milliseconds)
{
    ::delay(milliseconds);
}

void WindowTimer::start()
{
    // Starting a running QTimer begins its interval again; the interval is the one already set on
    // the timer.
    m_timer.start();
}

void WindowTimer::stop()
{
    m_timer.stop();
}

bool WindowTimer::active() const
{
    return m_timer.isActive();
}
