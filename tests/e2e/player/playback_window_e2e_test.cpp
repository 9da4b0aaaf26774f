// The main window with the system's engines: loopback stations played through the embedded
// engines, the status line driven by the engines' own events.
#include "player/systemparts.h"
#include "player/ui/windowdisplays.h"
#include "player/ui/mainform.h"
#include "tests/support/loopbackmedia.h"
#include "tests/player/ui/uitestsupport.h"

#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>

#include <memory>

using namespace uitest;

namespace {
constexpr int playtimeout = 60000;

// Under CI a missing component fails the test; elsewhere it is skipped.
#define REQUIRE_COMPONENT(available, what)                                                                             \
    do {                                                                                                               \
        if (!(available)) {                                                                                            \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                                                   \
                QFAIL("missing component: " what);                                                                     \
            QSKIP("missing component: " what);                                                                         \
        }                                                                                                              \
    } while (false)

// How many colours the widget's window shows on the screen (a black panel shows one).
int coloursshown(const QWidget& widget)
{
    const QImage image = widget.screen()->grabWindow(widget.winId()).toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

// Runs one test function of this program again in a child process on the X11 display.
bool runonx11(const char* function)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(function)});
    return child.waitForFinished(240000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}
}

class TestPlaybackWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Fmedia = std::make_unique<TLoopbackMedia>(); }
    void cleanupTestCase() { Fmedia.reset(); }
    void init() { clearstate(); }

    void stationPlaysThroughTheFirstEngine_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("file") << "tone.mp3";
        QTest::newRow("live") << "paced/tone.mp3";
    }

    void stationPlaysThroughTheFirstEngine()
    {
        QFETCH(QString, path);
        REQUIRE_COMPONENT(Fmedia->ready(), "ffmpeg, python3 and a loopback HTTP server");
        seedcatalogue({{"Tone Radio", "128k", false, false, "", Fmedia->url(path.toStdString())}});
        // Only the first engine matters here; a missing other one must not stop the start-up.
        seedsettings({{"NoRAMsg", "1"}, {"NoMPMsg", "1"}});
        TForm1 form(systemparts(true));
        REQUIRE_COMPONENT(form.mppresent, "libmpv");
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QSignalSpy lines(control<TWindowDisplays>(form, "windowdisplays"), &TWindowDisplays::statuslinechanged);

        control<QPushButton>(form, "playbutton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!lines.isEmpty() && lines.last().first().toString() == "Playing: Tone Radio",
                                 playtimeout);
        QStringList texts;
        for (const auto& line : lines)
            texts << line.first().toString();
        QCOMPARE(texts, (QStringList{"Connecting", "Buffering", "Playing: Tone Radio"}));
        QCOMPARE(control<QLabel>(form, "statuslabel")->text(), QStringLiteral("Playing: Tone Radio"));
    }

    // A RealPlayer kind of address goes to the second engine, which reports its buffering in
    // percent. (The engine finds the stream's format by its content.)
    void realAddressPlaysThroughTheSecondEngine()
    {
        REQUIRE_COMPONENT(Fmedia->ready(), "ffmpeg, python3 and a loopback HTTP server");
        QFile::remove(Fmedia->filepath("tone.ra"));
        QVERIFY(QFile::copy(Fmedia->filepath("tone.ogg"), Fmedia->filepath("tone.ra")));
        seedcatalogue({{"Real Tone", "128k", false, false, "", Fmedia->url("tone.ra")}});
        seedsettings({{"NoRAMsg", "1"}, {"NoMPMsg", "1"}});
        TForm1 form(systemparts(true));
        REQUIRE_COMPONENT(form.rapresent, "GStreamer playbin");
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QSignalSpy lines(control<TWindowDisplays>(form, "windowdisplays"), &TWindowDisplays::statuslinechanged);

        control<QPushButton>(form, "playbutton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!lines.isEmpty() && lines.last().first().toString() == "Playing: Real Tone",
                                 playtimeout);
        QStringList texts;
        for (const auto& line : lines)
            texts << line.first().toString();
        QVERIFY2(texts.size() >= 3, qPrintable(texts.join('|')));
        QCOMPARE(texts.front(), QStringLiteral("Connecting"));
        for (qsizetype i = 1; i + 1 < texts.size(); ++i)
            QVERIFY2(texts[i].startsWith("Buffering: ") && texts[i].endsWith('%'), qPrintable(texts.join('|')));
    }

    // Video needs a window of the X11 display to draw into: this one runs on it.
    void videoShowsInTheVideoPanel()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            REQUIRE_COMPONENT(!qEnvironmentVariableIsEmpty("DISPLAY"), "an X11 display");
            QVERIFY(runonx11("videoShowsInTheVideoPanel"));
            return;
        }
        REQUIRE_COMPONENT(Fmedia->ready() && Fmedia->makevideo(), "ffmpeg, python3 and a loopback HTTP server");
        seedcatalogue({{"Bars", "", true, false, "", Fmedia->url("bars.ogv")}});
        seedsettings({{"NoRAMsg", "1"}, {"NoMPMsg", "1"}, {"ShowRadio", "0"}});
        TForm1 form(systemparts(true));
        REQUIRE_COMPONENT(form.mppresent, "libmpv");
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const auto* surface = control<QWidget>(form, "mediasurface");
        QCOMPARE(surface->size(), control<QFrame>(form, "Panel1")->size());

        control<QPushButton>(form, "playbutton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(control<QLabel>(form, "statuslabel")->text(), QStringLiteral("Playing: Bars"),
                                  playtimeout);
        QTRY_VERIFY_WITH_TIMEOUT(coloursshown(*surface) > 8, playtimeout);
    }

private:
    std::unique_ptr<TLoopbackMedia> Fmedia;
};

TARN_UI_TEST_MAIN(TestPlaybackWindow)
#include "playback_window_e2e_test.moc"
