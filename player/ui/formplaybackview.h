#pragma once
#include "player/playback/playbackview.h"
#include "player/playback/timerport.h"

#include <QObject>
#include <QString>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QSlider;
class QStatusBar;
class QTimer;
class QWidget;

// The main window's controls that playback shows its state in.
struct TPlaybackControls {
    QWidget* mainwindow = nullptr;
    QLabel* statuslabel = nullptr;
    QStatusBar* statusbar = nullptr;
    QWidget* panel = nullptr;
    QGroupBox* wacontrolbox = nullptr;
    QAbstractButton* waplaybutton = nullptr;
    QAbstractButton* wastopbutton = nullptr;
    QSlider* vol = nullptr;
    QLabel* watimelabel = nullptr;
};

// Playback's view of the main window. "Visible" is a control's own flag, as the window was
// designed: a control not hidden counts as visible while the window itself is not yet shown.
class TFormPlaybackView final : public QObject, public IPlaybackView {
    Q_OBJECT
public:
    TFormPlaybackView(const TPlaybackControls& controls, QObject* parent);

    void setstatusline(const std::string& text) override;
    void setstatusbar(const std::string& text) override;
    void setpanelvisible(bool visible) override;
    void setcontrolboxvisible(bool visible) override;
    bool controlboxvisible() const override;
    void setwacontrolsenabled(bool enabled) override;
    bool wacontrolsenabled() const override;
    void setwatimelabel(const std::string& text) override;
    void setvolumeslider(int position) override;
    bool mainwindowvisible() const override;
    void showmessage(const std::string& text) override;
    void showerror(const std::string& text) override;
    TNoticeAnswer showcomponentnotice(const std::string& text, bool showlink) override;
    void setbusy(bool busy) override;
    void delay(int milliseconds) override;

signals:
    // Every text the status line is given, in order (also when it does not change).
    void statuslinechanged(const QString& text);

private:
    TPlaybackControls Fcontrols;
};

// The window's QTimer as playback's timer port.
class TFormTimer final : public ITimer {
public:
    explicit TFormTimer(QTimer& timer) : Ftimer(timer) {}
    void start() override;
    void stop() override;
    bool active() const override;

private:
    QTimer& Ftimer;
};
