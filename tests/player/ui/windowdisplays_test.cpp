// The window's displays as the core's listener: only a status reaches the status line.
#include "player/ui/windowdisplays.h"
#include "uitestsupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStatusBar>

namespace {
// The widgets the displays show in, on a window of their own.
struct TDisplayWindow {
    QWidget window;
    QLabel* statuslabel = new QLabel(&window);
    QStatusBar* statusbar = new QStatusBar(&window);
    QWidget* panel = new QWidget(&window);
    QGroupBox* box = new QGroupBox(&window);
    QPushButton* play = new QPushButton(box);
    QPushButton* stop = new QPushButton(box);
    QSlider* vol = new QSlider(box);
    QLabel* timelabel = new QLabel(box);
    TWindowDisplays displays{{&window, statuslabel, statusbar, panel, box, play, stop, vol, timelabel}, &window};
};
}

class TestWindowDisplays : public QObject {
    Q_OBJECT
private slots:
    void aStatusIsShownEachTimeOtherChangesLeaveTheLine()
    {
        TDisplayWindow ui;
        QSignalSpy lines(&ui.displays, &TWindowDisplays::statuslinechanged);
        TNowPlaying now;
        now.station = "Jazz FM";
        now.status = "Playing: Jazz FM";
        ui.displays.nowplayingchanged(now, {.station = true, .engine = true, .volume = true, .title = true});
        QCOMPARE(ui.statuslabel->text(), QString());
        QCOMPARE(lines.size(), 0);
        ui.displays.nowplayingchanged(now, {.status = true});
        ui.displays.nowplayingchanged(now, {.status = true});
        QCOMPARE(ui.statuslabel->text(), QStringLiteral("Playing: Jazz FM"));
        QCOMPARE(lines.size(), 2);
    }
};

TARN_UI_TEST_MAIN(TestWindowDisplays)
#include "windowdisplays_test.moc"
