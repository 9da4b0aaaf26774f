// The window's displays as the core's listener: only a status reaches the status line; the
// stream's title goes to its own field and to the playing row's tool tip.
#include "player/ui/windowdisplays.h"
#include "common/sessionplatform.h"
#include "player/ui/sessionnotice.h"
#include "uitestsupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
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
    QLabel* titlelabel = new QLabel(statusbar);
    QListWidget* list = new QListWidget(&window);
    WindowDisplays displays{{&window, statuslabel, statusbar, panel, box, play, stop, vol, timelabel, titlelabel, list},
                            &window};

    // Rows of the stations with these indexes, as the window's list carries them.
    void fill(std::initializer_list<int> indexes)
    {
        list->clear();
        for (const int index : indexes) {
            auto* item = new QListWidgetItem(QString::number(index));
            item->setData(Qt::UserRole, index);
            list->addItem(item);
        }
        displays.listfilled();
    }
    QStringList tooltips() const
    {
        QStringList tips;
        for (int row = 0; row < list->count(); ++row)
            tips << list->item(row)->toolTip();
        return tips;
    }
};
}

class TestWindowDisplays : public QObject {
    Q_OBJECT
private slots:
    void aStatusIsShownEachTimeOtherChangesLeaveTheLine()
    {
        TDisplayWindow ui;
        QSignalSpy lines(&ui.displays, &WindowDisplays::statuslinechanged);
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

    void aWaylandClientIsToldThatDockingIsNotAvailable()
    {
        const struct {
            const char* platform;
            QString line;
        } cases[] = {
            {"wayland", QString::fromUtf8(noDockingText.data(), qsizetype(noDockingText.size()))},
            {"wayland-egl", QString::fromUtf8(noDockingText.data(), qsizetype(noDockingText.size()))},
            {"xcb", QString()},
            {"offscreen", QString()},
        };
        for (const auto& c : cases) {
            TDisplayWindow ui;
            QSignalSpy lines(&ui.displays, &WindowDisplays::statuslinechanged);
            tellSessionLimits(ui.displays, c.platform);
            QCOMPARE(ui.statuslabel->text(), c.line);
            QCOMPARE(lines.size(), c.line.isEmpty() ? 0 : 1);
        }
    }

    void theTitleHasAFieldOfItsOwnAndThePlayingRowsToolTip()
    {
        TDisplayWindow ui;
        ui.fill({3, 1, 2});
        TNowPlaying now;
        now.station = "Jazz FM";
        now.index = 1;
        now.status = "Playing: Jazz FM";
        now.title = "Caf\xC3\xA9 del Mar";
        ui.displays.nowplayingchanged(now, {.title = true});
        QCOMPARE(ui.titlelabel->text(), QStringLiteral("Caf\u00e9 del Mar"));
        QCOMPARE(ui.tooltips(), QStringList({"", "Caf\u00e9 del Mar", ""}));
        // The status line keeps its own text.
        QCOMPARE(ui.statuslabel->text(), QString());

        // The download progress in the bar leaves the title's field alone.
        ui.statusbar->showMessage(QStringLiteral("1,024 bytes received"));
        QCOMPARE(ui.titlelabel->text(), QStringLiteral("Caf\u00e9 del Mar"));

        // The list made again (another filter) keeps the tool tip on the station's row.
        ui.fill({1, 2});
        QCOMPARE(ui.tooltips(), QStringList({"Caf\u00e9 del Mar", ""}));

        // Another station: no title until its stream sends one.
        now.station = "Rock FM";
        now.index = 2;
        now.title.clear();
        ui.displays.nowplayingchanged(now, {.station = true, .title = true});
        QCOMPARE(ui.titlelabel->text(), QString());
        QCOMPARE(ui.tooltips(), QStringList({"", ""}));
    }

    void theRemotePlayersBoxNamesThePlayerAsItNamesItself()
    {
        TDisplayWindow ui;
        ui.box->setTitle(QStringLiteral("Music player control"));
        ui.displays.setPlayerName("Audacious");
        QCOMPARE(ui.box->title(), QStringLiteral("Music player control: Audacious"));
        ui.displays.setPlayerName({});
        QCOMPARE(ui.box->title(), QStringLiteral("Music player control"));
    }
};

TARN_UI_TEST_MAIN(TestWindowDisplays)
#include "windowdisplays_test.moc"
