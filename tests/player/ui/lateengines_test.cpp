// What the main window leaves for when it is on the screen: engines that are made then, as the
// system's modules are loaded (nothing of them before the showing, their notices after it, and a
// station asked for on the command line plays once they are in), and the buttons' icons.
#include "player/ui/dlmsg.h"
#include "player/ui/mainform.h"
#include "fakeparts.h"
#include "uitestsupport.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>

using namespace uitest;

namespace {
constexpr int loadtimeout = 30000;

// Answers every "Component required" notice with OK, keeping its text.
class TNotices {
public:
    TNotices()
    {
        QObject::connect(&Ftimer, &QTimer::timeout, [this] {
            auto* notice = qobject_cast<ComponentNoticeDialog*>(QApplication::activeModalWidget());
            if (!notice)
                return;
            seen << control<QLabel>(*notice, "messageLabel")->text();
            control<QPushButton>(*notice, "okButton")->click();
        });
        Ftimer.start(10);
    }
    QStringList seen;

private:
    QTimer Ftimer;
};

long long played(const TLog& log, const std::string& entry)
{
    return std::count(log.begin(), log.end(), entry);
}
}

class TestLateEngines : public QObject {
    Q_OBJECT
private slots:
    void init() { clearstate(); }

    void enginesAndTheirNoticesComeAfterTheShowing()
    {
        TFakeParts fakes;
        fakes.aftershow = true;
        fakes.withmpv = false;
        TNotices notices;
        PlayerWindow form(fakes.parts());
        QSignalSpy loaded(&form, &PlayerWindow::enginesLoaded);
        QVERIFY(!fakes.gstreamer && !fakes.mpris);
        QVERIFY(form.availableEngines.empty());
        QVERIFY(control<QWidget>(form, "remotePlayerBox")->isHidden());

        form.show();
        QVERIFY(loaded.wait(loadtimeout));
        QCOMPARE(notices.seen, QStringList{"This program requires the built-in player (libmpv)"});
        QVERIFY(!form.availableEngines.contains("mpv"));
        QVERIFY(form.availableEngines.contains("gstreamer"));
        QVERIFY(control<QWidget>(form, "mpvsurface")->isHidden());
        QVERIFY(control<QWidget>(form, "gstreamersurface")->isVisible());
        QCOMPARE(loaded.size(), 1);
    }

    // The icon theme's first look-up is slow: the buttons' icons come after the first paint.
    void buttonIconsComeOnceTheWindowIsOnTheScreen()
    {
        PlayerWindow form(quietparts());
        const char* const buttons[] = {"playButton", "remotePlayButton", "remoteStopButton"};
        for (const char* button : buttons)
            QVERIFY(control<QPushButton>(form, button)->icon().isNull());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (const char* button : buttons)
            QTRY_VERIFY(!control<QPushButton>(form, button)->icon().isNull());
    }

    void commandLineStationPlaysOnceTheEnginesAreIn()
    {
        seedcatalogue({{"Radio One", "", false, false, "", "http://example.com/stream"}});
        TFakeParts fakes;
        fakes.aftershow = true;
        PlayerWindow form(fakes.parts());
        form.setCommandLine({QStringLiteral("tarntvradio"), QStringLiteral("Radio"), QStringLiteral("One")});
        QSignalSpy loaded(&form, &PlayerWindow::enginesLoaded);
        form.show();
        // The station was asked for during the showing; its engine is not there yet.
        QVERIFY(!fakes.mpv);
        QCOMPARE(played(fakes.log, "mpv.play http://example.com/stream"), 0);

        QVERIFY(loaded.wait(loadtimeout));
        QCOMPARE(played(fakes.log, "mpv.play http://example.com/stream"), 1);
        fakes.mpv->onBuffering(playbackRuns);
        QCOMPARE(control<QLabel>(form, "statusLabel")->text(), QStringLiteral("Playing: Radio One"));
    }
};

TARN_UI_TEST_MAIN(TestLateEngines)
#include "lateengines_test.moc"
