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
    std::replace(text.begin(), text.end(), '\r', '\n');
    return text;
}
}

TWindowDisplays::TWindowDisplays(const TDisplayWidgets& widgets, QObject* parent) : QObject(parent), Fwidgets(widgets)
{
    setObjectName(QStringLiteral("windowdisplays"));
}

void TWindowDisplays::setstatusline(const std::string& text)
{
    const QString line = qtext(text);
    Fwidgets.statuslabel->setText(line);
    emit statuslinechanged(line);
}

void TWindowDisplays::nowplayingchanged(const TNowPlaying& now, const TNowPlayingChanges& changes)
{
    if (changes.status)
        setstatusline(now.status);
    if (changes.title || changes.station) {
        Ftitle = now.title;
        Fplayingindex = now.index;
        showtitle();
    }
}

void TWindowDisplays::listfilled()
{
    showtitle();
}

void TWindowDisplays::showtitle()
{
    const QString title = qtext(Ftitle);
    if (Fwidgets.titlelabel) {
        Fwidgets.titlelabel->setText(title);
        Fwidgets.titlelabel->setToolTip(title);
    }
    if (!Fwidgets.list)
        return;
    for (int row = 0; row < Fwidgets.list->count(); ++row) {
        QListWidgetItem* item = Fwidgets.list->item(row);
        const bool playing = Fplayingindex > 0 && item->data(Qt::UserRole).toInt() == Fplayingindex;
        item->setToolTip(playing ? title : QString());
    }
}

void TWindowDisplays::setstatusbar(const std::string& text)
{
    if (text.empty())
        Fwidgets.statusbar->clearMessage();
    else
        Fwidgets.statusbar->showMessage(qtext(text));
}

void TWindowDisplays::setpanelvisible(bool visible)
{
    Fwidgets.panel->setVisible(visible);
}

void TWindowDisplays::setboxvisible(bool visible)
{
    Fwidgets.wacontrolbox->setVisible(visible);
}

void TWindowDisplays::setPlayerName(const std::string& name)
{
    const QString title = QStringLiteral("Music player control");
    Fwidgets.wacontrolbox->setTitle(name.empty() ? title : title + QStringLiteral(": ") + QString::fromStdString(name));
}

bool TWindowDisplays::boxvisible() const
{
    return !Fwidgets.wacontrolbox->isHidden();
}

void TWindowDisplays::setcontrolsenabled(bool enabled)
{
    Fwidgets.waplaybutton->setEnabled(enabled);
    Fwidgets.wastopbutton->setEnabled(enabled);
    Fwidgets.vol->setEnabled(enabled);
}

bool TWindowDisplays::controlsenabled() const
{
    return Fwidgets.waplaybutton->isEnabled();
}

void TWindowDisplays::settimelabel(const std::string& text)
{
    Fwidgets.watimelabel->setText(qtext(text));
}

void TWindowDisplays::setvolumeslider(int position)
{
    // Moved by program, the slider reports the change as when the user moves it.
    Fwidgets.vol->setValue(position);
}

bool TWindowDisplays::mainwindowvisible() const
{
    return Fwidgets.mainwindow->isVisible();
}

void TWindowDisplays::showmessage(const std::string& text)
{
    ::showmessage(Fwidgets.mainwindow, withlinefeeds(text));
}

void TWindowDisplays::showerror(const std::string& text)
{
    ::showerror(Fwidgets.mainwindow, withlinefeeds(text));
}

TNoticeAnswer TWindowDisplays::showcomponentnotice(const std::string& text, const std::string& downloadurl)
{
    ComponentNoticeDialog notice(qtext(text), qtext(downloadurl), Fwidgets.mainwindow);
    const bool ok = notice.exec() == QDialog::Accepted;
    return {ok, notice.noMore()};
}

void TWindowDisplays::setbusy(bool busy)
{
    // The override cursors stack, so nested downloads restore each other's pointer.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TWindowDisplays::settle(int milliseconds)
{
    ::delay(milliseconds);
}

void TFormTimer::start()
{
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
