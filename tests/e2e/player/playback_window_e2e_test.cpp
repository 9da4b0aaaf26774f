// The main window with the system's engines: loopback stations played through the embedded
// engines, the status line driven by the engines' own events.
#include "player/systemparts.h"
#include "player/ui/windowdisplays.h"
#include "player/ui/mainform.h"
#include "tests/support/loopbackmedia.h"
#include "tests/player/ui/uitestsupport.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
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

// The player's own MPRIS name on the session bus (the plain one, or the instance name when
// another player of a test holds it), empty when there is none.
QString ownmprisname(QDBusConnection& bus)
{
    const QStringList names = bus.interface()->registeredServiceNames().value();
    for (const QString& name : names)
        if (name.startsWith(QStringLiteral("org.mpris.MediaPlayer2.tarntvradio")) &&
            bus.interface()->servicePid(name).value() == QCoreApplication::applicationPid())
            return name;
    return {};
}

// A property of the player's MPRIS interface, asked without blocking the window's thread; an
// invalid value when it gives no answer.
QVariant mprisproperty(QDBusConnection& bus, const QString& name, const QString& property)
{
    QDBusMessage get =
        QDBusMessage::createMethodCall(name, QStringLiteral("/org/mpris/MediaPlayer2"),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.mpris.MediaPlayer2.Player") << property;
    QDBusPendingCall pending = bus.asyncCall(get, 5000);
    if (!QTest::qWaitFor([&] { return pending.isFinished(); }, 6000) || pending.isError())
        return {};
    return pending.reply().arguments().first().value<QDBusVariant>().variant();
}

// xesam:title of the player's Metadata.
QString mpristitle(QDBusConnection& bus, const QString& name)
{
    const QVariant value = mprisproperty(bus, name, QStringLiteral("Metadata"));
    if (!value.isValid())
        return QStringLiteral("(no answer)");
    const QVariantMap metadata = qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return metadata.value(QStringLiteral("xesam:title")).toString();
}

// Shows the window and waits until the engines, which load once it is on the screen, are in.
bool showwithengines(PlayerWindow& form)
{
    QSignalSpy loaded(&form, &PlayerWindow::enginesLoaded);
    form.show();
    return QTest::qWaitForWindowExposed(&form) && (!loaded.isEmpty() || loaded.wait(playtimeout));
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
        REQUIRE_COMPONENT(Fmedia->ready(), "ffmpeg and a loopback HTTP server");
        seedcatalogue({{"Tone Radio", "128k", false, false, "", Fmedia->url(path.toStdString())}});
        // Only the first engine matters here; a missing other one must not stop the start-up.
        seedsettings({{"NoRAMsg", "1"}, {"NoMPMsg", "1"}});
        PlayerWindow form(systemparts(true));
        QVERIFY(showwithengines(form));
        REQUIRE_COMPONENT(form.availableEngines.contains("mpv"), "libmpv");
        QSignalSpy lines(control<WindowDisplays>(form, "windowdisplays"), &WindowDisplays::statuslinechanged);

        control<QPushButton>(form, "playButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!lines.isEmpty() && lines.last().first().toString() == "Playing: Tone Radio",
                                 playtimeout);
        QStringList texts;
        for (const auto& line : lines)
            texts << line.first().toString();
        QCOMPARE(texts, (QStringList{"Stopped", "Connecting", "Buffering", "Playing: Tone Radio"}));
        QCOMPARE(control<QLabel>(form, "statusLabel")->text(), QStringLiteral("Playing: Tone Radio"));
    }

    // An address ending in .ra is routed to GStreamer, which reports its buffering in percent.
    // (GStreamer finds the stream's format by its content.)
    void raAddressPlaysThroughGstreamer()
    {
        REQUIRE_COMPONENT(Fmedia->ready(), "ffmpeg and a loopback HTTP server");
        QFile::remove(Fmedia->filepath("tone.ra"));
        QVERIFY(QFile::copy(Fmedia->filepath("tone.ogg"), Fmedia->filepath("tone.ra")));
        seedcatalogue({{"Real Tone", "128k", false, false, "", Fmedia->url("tone.ra")}});
        seedsettings({{"NoRAMsg", "1"}, {"NoMPMsg", "1"}});
        PlayerWindow form(systemparts(true));
        QVERIFY(showwithengines(form));
        REQUIRE_COMPONENT(form.availableEngines.contains("gstreamer"), "GStreamer playbin");
        QSignalSpy lines(control<WindowDisplays>(form, "windowdisplays"), &WindowDisplays::statuslinechanged);

        control<QPushButton>(form, "playButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!lines.isEmpty() && lines.last().first().toString() == "Playing: Real Tone",
                                 playtimeout);
        QStringList texts;
        for (const auto& line : lines)
            texts << line.first().toString();
        QVERIFY2(texts.size() >= 4, qPrintable(texts.join('|')));
        QCOMPARE(texts.at(0), QStringLiteral("Stopped"));
        QCOMPARE(texts.at(1), QStringLiteral("Connecting"));
        for (qsizetype i = 2; i + 1 < texts.size(); ++i)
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
        REQUIRE_COMPONENT(Fmedia->ready() && Fmedia->makevideo(), "ffmpeg and a loopback HTTP server");
        seedcatalogue({{"Bars", "", true, false, "", Fmedia->url("bars.ogv")}});
        seedsettings({{"NoRAMsg", "1"}, {"NoMPMsg", "1"}, {"ShowRadio", "0"}});
        PlayerWindow form(systemparts(true));
        QVERIFY(showwithengines(form));
        REQUIRE_COMPONENT(form.availableEngines.contains("mpv"), "libmpv");
        const auto* surface = control<QWidget>(form, "mpvsurface");
        // Without a picture the panel's own content shows; the picture covers it.
        QVERIFY(surface->isHidden());

        control<QPushButton>(form, "playButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(control<QLabel>(form, "statusLabel")->text(), QStringLiteral("Playing: Bars"),
                                  playtimeout);
        QTRY_VERIFY_WITH_TIMEOUT(surface->isVisible(), playtimeout);
        QCOMPARE(surface->size(), control<QFrame>(form, "videoPanel")->size());
        QTRY_VERIFY_WITH_TIMEOUT(coloursshown(*surface) > 8, playtimeout);
    }

    // Each engine: the stream's titles in the status bar's field, on the playing row and on the
    // session bus; another station clears them.
    void theStreamsTitleIsShownUntilAnotherStationPlays_data()
    {
        QTest::addColumn<bool>("real");
        QTest::newRow("first engine") << false;
        QTest::newRow("second engine") << true;
    }

    void theStreamsTitleIsShownUntilAnotherStationPlays()
    {
        QFETCH(bool, real);
        REQUIRE_COMPONENT(Fmedia->ready(), "ffmpeg and a loopback HTTP server");
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("e2eclient"));
        REQUIRE_COMPONENT(bus.isConnected(), "a session bus");
        // With real set, the address ends in .ra and is routed to GStreamer; the station sends MP3
        // either way.
        const std::string address =
            Fmedia->radio().icyurl("tone.mp3", {"Miles Davis - So What", "Caf\xE9 del Mar"}, 1.5) +
            (real ? "&f=.ra" : "");
        seedcatalogue({{"Icy Radio", "128k", false, false, "", address},
                       {"Plain Radio", "128k", false, false, "", Fmedia->url("paced/tone.mp3")}});
        seedsettings({{"NoRAMsg", "1"}, {"NoMPMsg", "1"}});
        {
            PlayerWindow form(systemparts(true));
            QVERIFY(showwithengines(form));
            REQUIRE_COMPONENT(form.availableEngines.contains("mpv"), "libmpv");
            REQUIRE_COMPONENT(!real || form.availableEngines.contains("gstreamer"), "GStreamer playbin");
            auto* list = control<QListWidget>(form, "stationList");
            auto* title = control<QLabel>(form, "titleLabel");
            // The service is offered once the window is on the screen.
            QString name;
            QTRY_VERIFY_WITH_TIMEOUT(!(name = ownmprisname(bus)).isEmpty(), playtimeout);

            list->setCurrentRow(0);
            control<QPushButton>(form, "playButton")->click();
            for (const QString& expected :
                 {QStringLiteral("Miles Davis - So What"), QStringLiteral("Caf\u00e9 del Mar")})
                QTRY_COMPARE_WITH_TIMEOUT(title->text(), expected, playtimeout);
            QCOMPARE(list->item(0)->toolTip(), title->text());
            QCOMPARE(control<QLabel>(form, "statusLabel")->text(), QStringLiteral("Playing: Icy Radio"));
            // No picture: the panel names the station and its title, in front of the engines.
            const auto* idle = control<IdlePanel>(form, "idlePanel");
            QCOMPARE(idle->stationName(), QStringLiteral("Icy Radio"));
            QCOMPARE(idle->title(), title->text());
            QVERIFY(idle->isVisible());
            QVERIFY(control<QWidget>(form, real ? "gstreamersurface" : "mpvsurface")->isHidden());
            // On the bus the artist stands apart; the title alone is the same.
            QTRY_VERIFY_WITH_TIMEOUT(mpristitle(bus, name) == QStringLiteral("So What") ||
                                         mpristitle(bus, name) == QStringLiteral("Caf\u00e9 del Mar"),
                                     playtimeout);

            list->setCurrentRow(1);
            control<QPushButton>(form, "playButton")->click();
            QCOMPARE(title->text(), QString());
            QCOMPARE(list->item(0)->toolTip(), QString());
            QTRY_COMPARE_WITH_TIMEOUT(control<QLabel>(form, "statusLabel")->text(),
                                      QStringLiteral("Playing: Plain Radio"), playtimeout);
            QCOMPARE(title->text(), QString());
            QCOMPARE(mpristitle(bus, name), QStringLiteral("Plain Radio"));
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("e2eclient"));
    }

    // A station the server refuses: the desktop sees nothing playing and nothing to show, as the
    // status line says.
    void theDesktopSeesNothingPlayAfterARefusal()
    {
        REQUIRE_COMPONENT(Fmedia->ready(), "ffmpeg and a loopback HTTP server");
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("e2erefusal"));
        REQUIRE_COMPONENT(bus.isConnected(), "a session bus");
        seedcatalogue({{"Gone Radio", "128k", false, false, "", Fmedia->url("status/404")}});
        seedsettings({{"NoRAMsg", "1"}, {"NoMPMsg", "1"}});
        {
            PlayerWindow form(systemparts(true));
            QVERIFY(showwithengines(form));
            REQUIRE_COMPONENT(form.availableEngines.contains("mpv"), "libmpv");
            QString name;
            QTRY_VERIFY_WITH_TIMEOUT(!(name = ownmprisname(bus)).isEmpty(), playtimeout);
            control<QListWidget>(form, "stationList")->setCurrentRow(0);
            control<QPushButton>(form, "playButton")->click();
            QTRY_VERIFY_WITH_TIMEOUT(control<QLabel>(form, "statusLabel")->text().startsWith(QStringLiteral("Error: ")),
                                     playtimeout);
            QTRY_COMPARE_WITH_TIMEOUT(mprisproperty(bus, name, QStringLiteral("PlaybackStatus")).toString(),
                                      QStringLiteral("Stopped"), playtimeout);
            QCOMPARE(mpristitle(bus, name), QString());
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("e2erefusal"));
    }

private:
    std::unique_ptr<TLoopbackMedia> Fmedia;
};

TARN_UI_TEST_MAIN(TestPlaybackWindow)
#include "playback_window_e2e_test.moc"
