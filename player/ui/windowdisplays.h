#pragma once
#include "player/playback/noticedisplay.h"
#include "player/playback/nowplaying.h"
#include "player/playback/remotebox.h"
#include "player/playback/statusdisplay.h"
#include "player/playback/timerport.h"
#include "player/playback/videopanel.h"

#include <QObject>
#include <QString>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QListWidget;
class QSlider;
class QStatusBar;
class QTimer;
class QWidget;

// The main window's widgets that the displays show in.
struct DisplayWidgets {
    QWidget* mainwindow = nullptr;
    QLabel* statuslabel = nullptr;
    QStatusBar* statusbar = nullptr;
    QWidget* panel = nullptr;
    QGroupBox* wacontrolbox = nullptr;
    QAbstractButton* waplaybutton = nullptr;
    QAbstractButton* wastopbutton = nullptr;
    QSlider* vol = nullptr;
    QLabel* watimelabel = nullptr;
    // The status bar's second field, the stream's title.
    QLabel* titlelabel = nullptr;
    QListWidget* list = nullptr;
};

// The main window's displays: status line and bar, message boxes, the remote player's box and the
// video panel; and the listener that shows the core's status in the status line. "Visible" is a
// widget's own flag (not hidden), so a widget counts as visible before the window itself is shown.
class WindowDisplays final : public QObject,
                             public IStatusDisplay,
                             public INoticeDisplay,
                             public IRemoteBox,
                             public IVideoPanel,
                             public INowPlayingListener {
    Q_OBJECT
public:
    WindowDisplays(const DisplayWidgets& widgets, QObject* parent);

    // IStatusDisplay
    void setstatusline(const std::string& text) override;
    void setstatusbar(const std::string& text) override;
    void setbusy(bool busy) override;

    // INoticeDisplay
    void showmessage(const std::string& text) override;
    void showerror(const std::string& text) override;
    TNoticeAnswer showcomponentnotice(const std::string& text, const std::string& downloadurl) override;

    // IRemoteBox
    void setboxvisible(bool visible) override;
    bool boxvisible() const override;
    void setcontrolsenabled(bool enabled) override;
    bool controlsenabled() const override;
    void settimelabel(const std::string& text) override;
    void setvolumeslider(int position) override;
    bool mainwindowvisible() const override;
    void setPlayerName(const std::string& name) override;

    // IVideoPanel
    void setpanelvisible(bool visible) override;
    void settle(int milliseconds) override;

    // INowPlayingListener
    void nowplayingchanged(const TNowPlaying& now, const TNowPlayingChanges& changes) override;
    // The list's rows were made again: the playing row gets its tool tip back.
    void listfilled();

signals:
    // Every text the status line is given, in order (also when it does not change).
    void statuslinechanged(const QString& text);

private:
    // The title in the status bar and as the tool tip of the playing station's row.
    void showtitle();

    DisplayWidgets m_widgets;
    std::string m_title;
    int m_playingIndex = 0;
};

// The window's QTimer as playback's timer port.
class WindowTimer final : public ITimer {
public:
    explicit WindowTimer(QTimer& timer) : m_timer(timer) {}
    void start() override;
    void stop() override;
    bool active() const override;

private:
    QTimer& m_timer;
};
