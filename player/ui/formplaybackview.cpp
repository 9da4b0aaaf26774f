/*
 * Carries playback's calls out on the main window's controls, which it is handed as pointers, so
 * they must all be set and must outlive it. Texts arrive as UTF-8 and are turned into QString on
 * the way; messages also have their line breaks changed. A small timer class passes start, stop
 * and active on to the window's QTimer.
 */
#include "player/ui/formplaybackview.h"

#include "player/ui/dlmsg.h"
#include "player/ui/messagebox.h"
#include "platform/qt/systemroutines.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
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
    // Each carriage return is replaced on its own, so one followed by a line feed gives two line
    // feeds and shows as an empty line.
    std::replace(text.begin(), text.end(), '\r', '\n');
    return text;
}
}

TFormPlaybackView::TFormPlaybackView(const TPlaybackControls& controls, QObject* parent)
    : QObject(parent), Fcontrols(controls)
{
    setObjectName(QStringLiteral("playbackview"));
}

void TFormPlaybackView::setstatusline(const std::string& text)
{
    const QString line = qtext(text);
    Fcontrols.statuslabel->setText(line);
    // Sent after the label is set, so a receiver finds the line already up to date.
    emit statuslinechanged(line);
}

void TFormPlaybackView::setstatusbar(const std::string& text)
{
    // A text shown without a timeout stays in the bar until it is cleared or replaced, so an empty
    // text has to clear it.
    if (text.empty())
        Fcontrols.statusbar->clearMessage();
    else
        Fcontrols.statusbar->showMessage(qtext(text));
}

void TFormPlaybackView::setpanelvisible(bool visible)
{
    Fcontrols.panel->setVisible(visible);
}

void TFormPlaybackView::setcontrolboxvisible(bool visible)
{
    Fcontrols.wacontrolbox->setVisible(visible);
}

bool TFormPlaybackView::controlboxvisible() const
{
    return !Fcontrols.wacontrolbox->isHidden();
}

void TFormPlaybackView::setwacontrolsenabled(bool enabled)
{
    Fcontrols.waplaybutton->setEnabled(enabled);
    Fcontrols.wastopbutton->setEnabled(enabled);
    Fcontrols.vol->setEnabled(enabled);
}

bool TFormPlaybackView::wacontrolsenabled() const
{
    // The play button answers for all three controls, which setwacontrolsenabled switches
    // together.
    return Fcontrols.waplaybutton->isEnabled();
}

void TFormPlaybackView::setwatimelabel(const std::string& text)
{
    Fcontrols.watimelabel->setText(qtext(text));
}

void TFormPlaybackView::setvolumeslider(int position)
{
    // Moved by program, the slider reports the change as when the user moves it.
    Fcontrols.vol->setValue(position);
}

bool TFormPlaybackView::mainwindowvisible() const
{
    return Fcontrols.mainwindow->isVisible();
}

void TFormPlaybackView::showmessage(const std::string& text)
{
    ::showmessage(Fcontrols.mainwindow, withlinefeeds(text));
}

void TFormPlaybackView::showerror(const std::string& text)
{
    ::showerror(Fcontrols.mainwindow, withlinefeeds(text));
}

TNoticeAnswer TFormPlaybackView::showcomponentnotice(const std::string& text, bool showlink)
{
    TForm2 notice(qtext(text), showlink, Fcontrols.mainwindow);
    // exec blocks until the notice is closed; the no-more choice is read afterwards, whichever way
    // it was closed.
    const bool ok = notice.exec() == QDialog::Accepted;
    return {ok, notice.nomore()};
}

void TFormPlaybackView::setbusy(bool busy)
{
    // The override cursors stack, so nested downloads restore each other's pointer.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TFormPlaybackView::delay(int milliseconds)
{
    ::delay(milliseconds);
}

void TFormTimer::start()
{
    // The interval and repetition are the QTimer's own; starting a timer that is running begins
    // its interval anew.
    Ftimer.start();
}

void TFormTimer::stop()
{
    Ftimer.stop();
}

bool TFormTimer::active() const
{
    return Ftimer.isActive();
}
