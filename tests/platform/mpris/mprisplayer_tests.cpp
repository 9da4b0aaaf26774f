/*
 * Checks the client that controls another program over MPRIS, first with plain calls that need no
 * player and then against a real Audacious. The fixture builds a temporary home, a private bus
 * daemon inside it and a player object on that bus, in this order, and passes bus and home to the
 * started program through environment variables. The object under test answers from what its last
 * round of D-Bus replies told it, so a test gives a command, lets the event loop run until the
 * answers show the effect, and then compares. The last test replaces Audacious with an object on
 * the bus that takes calls and stays silent.
 */
#include "platform/mpris/mprisplayer.h"
#include "player/playback/enginetable.h"
#include "tests/support/loopbackmedia.h"
#include "tests/support/citests.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>

namespace {

// An upper bound, not a delay: the waits below return as soon as their condition holds, so a large
// value costs time just when something fails.
constexpr int waitms = 30000;

TEST(MprisStartArgument, AnAddressNeverReadsAsAnOption)
{
    struct TCase {
        const char* url;
        const char* argument;
    };
    // A leading dash is what matters: "-q" becomes "./-q", which names the same file but cannot be
    // taken for an option, while the dash in "/music/-a.ogg" follows a slash and stays as it is.
    // The empty address stays empty and does not become "./".
    for (const TCase& c :
         {TCase{"http://127.0.0.1:8000/a.pls", "http://127.0.0.1:8000/a.pls"}, TCase{"/music/-a.ogg", "/music/-a.ogg"},
          TCase{"-q", "./-q"}, TCase{"--help", "./--help"}, TCase{"-", "./-"}, TCase{"", ""}})
        EXPECT_EQ(startArgument(c.url), c.argument) << c.url;
}

TEST(MprisEngine, IsWhatItsRowOfTheEngineTableSays)
{
    ::MprisPlayer player("tarn-no-such-player", "org.mpris.MediaPlayer2.tarnnosuchplayer");
    // Inside this namespace the bare name MprisPlayer means the fixture further down, so the class
    // under test is written with a leading "::" throughout.
    EXPECT_EQ(player.capabilities(), findEngine("mpris")->capabilities);
    EXPECT_EQ(player.remotePlayer(), &player);
}

TEST(MprisInstalled, MeansTheExecutableIsFound)
{
    const QString audacious = QStandardPaths::findExecutable("audacious");
    TARN_REQUIRE_COMPONENT(!audacious.isEmpty(), "audacious");
    EXPECT_TRUE(::MprisPlayer().installed());
    // The executable may be given by full path as well as by bare name; both have to be found.
    EXPECT_TRUE(::MprisPlayer(audacious).installed());
    EXPECT_FALSE(::MprisPlayer("tarn-no-such-player").installed());
}

// Ended, or only a zombie that no one has collected yet.
bool processended(qint64 pid)
{
    // The line reads "pid (name) state ...", and the name may itself hold spaces and brackets. The
    // search therefore starts from the last bracket: in "4711 (a) b) Z 1" it finds the one before
    // " Z", and two characters further on is the state letter.
    QFile stat(QString("/proc/%1/stat").arg(pid));
    // No entry under /proc means that the process has ended and has been collected.
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray fields = stat.readAll();
    return fields.mid(fields.lastIndexOf(')') + 2, 1) == "Z";
}

// A session bus of the test's own, so that tests running side by side never meet each other's
// player.
class TPrivateBus {
public:
    // Starts the daemon, reads the address it prints and connects to it under Fname. If a step
    // fails the constructor just returns, and connection() then yields a connection that is not
    // connected, which SetUp() checks for.
    explicit TPrivateBus(const QString& folder)
    {
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        if (daemon.isEmpty())
            return;
        // With --nofork the daemon stays the direct child of this QProcess, so kill() in the
        // destructor reaches it. The address goes to standard output, where waitForReadyRead()
        // sees it, and so also serves as the sign that the daemon is up.
        Fdaemon.start(daemon, {"--session", "--nofork", "--print-address=1", "--address=unix:path=" + folder + "/bus"});
        if (!Fdaemon.waitForReadyRead(waitms))
            return;
        Faddress = QString::fromLatin1(Fdaemon.readLine()).trimmed();
        QDBusConnection::connectToBus(Faddress, Fname);
    }
    // Drops the connection before its daemon is killed, then waits so that the process is
    // collected before Fdaemon is destroyed.
    ~TPrivateBus()
    {
        QDBusConnection::disconnectFromBus(Fname);
        Fdaemon.kill();
        Fdaemon.waitForFinished(waitms);
    }
    TPrivateBus(const TPrivateBus&) = delete;
    TPrivateBus& operator=(const TPrivateBus&) = delete;

    // Looks the connection up by name among those Qt has registered; a name that was never
    // connected gives an unconnected object, not an error.
    QDBusConnection connection() const { return QDBusConnection(Fname); }
    const QString& address() const { return Faddress; }

private:
    // Qt's connection names are shared by the whole process, so two of these buses cannot live at
    // once. The destructor frees the name for the next test's bus.
    const QString Fname = "tarn-test-bus";
    QProcess Fdaemon;
    QString Faddress;
};

// Audacious on a private bus, with a home of its own for each test.
class MprisPlayer : public ::testing::Test {
protected:
    // The media server is shared by the whole suite; home, bus and player are made afresh for each
    // test.
    static void SetUpTestSuite() { Fmedia = std::make_unique<TLoopbackMedia>(); }
    static void TearDownTestSuite() { Fmedia.reset(); }

    void SetUp() override
    {
        TARN_REQUIRE_COMPONENT(std::getenv("TARN_TEST_SERVICES") != nullptr,
                               "the test display and sound server (with-test-services.sh)");
        TARN_REQUIRE_COMPONENT(Fbus.connection().isConnected(), "dbus-daemon");
        TARN_REQUIRE_COMPONENT(Fplayer.installed(), "audacious");
        TARN_REQUIRE_COMPONENT(Fmedia->ready(), "ffmpeg and a loopback HTTP server");
        // What the player is started with.
        qputenv("DBUS_SESSION_BUS_ADDRESS", Fbus.address().toLocal8Bit());
        // Set in the test's own process because a started player inherits its environment. HOME,
        // for example, becomes a path ending in "/HOME" inside the temporary folder, so settings
        // and a saved playlist cannot carry over from one test to the next.
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qputenv(variable, Fhome.filePath(variable).toLocal8Bit());
    }

    void TearDown() override
    {
        // Read before quit(), because the number is needed afterwards if the player does not go by
        // itself. Zero means that there is no process to end. This runs before the members are
        // destroyed, so the bus is still there to carry the request.
        const qint64 pid = Fplayer.processId();
        if (pid == 0)
            return;
        Fplayer.quit();
        if (!QTest::qWaitFor([this] { return !Fplayer.running(); }, waitms))
            ::kill(static_cast<pid_t>(pid), SIGKILL);
    }

    // The player running without a window, as a user's may be before the station is played.
    void startheadless()
    {
        ASSERT_TRUE(QProcess::startDetached(QStandardPaths::findExecutable("audacious"), {"-H"}));
        // A failed ASSERT in a helper ends the helper and not the test that called it; the test
        // goes on with the failure recorded.
        ASSERT_TRUE(QTest::qWaitFor([this] { return Fplayer.running(); }, waitms));
    }

    // Until the picture holds answers to calls sent after now: the round under way may have
    // been sent before, the one after it was not.
    static void settle(::MprisPlayer& player)
    {
        // With 5 rounds done this waits for the 7th: the 6th may have been asked before the call,
        // the 7th was asked after the 6th had ended.
        const int rounds = player.rounds();
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.rounds() >= rounds + 2; }, waitms));
    }

    void startandwaitforplaying(const std::string& url)
    {
        Fplayer.play(url);
        ASSERT_TRUE(QTest::qWaitFor([this] { return Fplayer.playing(); }, waitms));
    }

    static std::unique_ptr<TLoopbackMedia> Fmedia;
    // The order of these members matters: the bus puts its socket in the folder and the player
    // uses the bus. Destruction runs the other way, so the folder goes last.
    QTemporaryDir Fhome;
    TPrivateBus Fbus{Fhome.path()};
    ::MprisPlayer Fplayer{"audacious", "org.mpris.MediaPlayer2.audacious", Fbus.connection()};
};

std::unique_ptr<TLoopbackMedia> MprisPlayer::Fmedia;

TEST_F(MprisPlayer, WithoutThePlayerQueriesAnswerAsStoppedAndCommandsGoNowhere)
{
    // Without this the checks would pass merely because no answer had come yet.
    settle(Fplayer);
    EXPECT_FALSE(Fplayer.running());
    EXPECT_EQ(Fplayer.status(), RemoteStatus::stopped);
    EXPECT_EQ(Fplayer.position(), -1);
    EXPECT_EQ(Fplayer.listLength(), 0);
    EXPECT_EQ(Fplayer.volume(), 0);
    EXPECT_EQ(Fplayer.name(), "");
    Fplayer.playCurrent();
    Fplayer.pause();
    Fplayer.setVolume(100);
    Fplayer.stop();
    Fplayer.quit();
    // A command that had started a player after all would show in these later answers.
    settle(Fplayer);
    EXPECT_FALSE(Fplayer.running());
}

TEST_F(MprisPlayer, StartedWithAnAddressItRunsAndPlaysIt)
{
    startandwaitforplaying(Fmedia->url("tone.mp3"));
    EXPECT_TRUE(Fplayer.running());
    EXPECT_EQ(Fplayer.listLength(), 1);
    // Position comes from the answers too, so it may lag behind the playing status and has to be
    // waited for.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Fplayer.position() > 0; }, waitms));
}

TEST_F(MprisPlayer, ARunningPlayerTakesTheAddressOver)
{
    startheadless();
    EXPECT_EQ(Fplayer.status(), RemoteStatus::stopped);
    EXPECT_EQ(Fplayer.position(), -1);
    EXPECT_EQ(Fplayer.listLength(), 0);
    startandwaitforplaying(Fmedia->url("paced/tone.mp3"));
    // The address is the sole entry in the list of the player that was already running.
    EXPECT_EQ(Fplayer.listLength(), 1);
    EXPECT_EQ(Fplayer.name(), "Audacious") << "the player's own name, its MPRIS identity";
}

TEST_F(MprisPlayer, APlayerRunningBeforeItIsLookedForIsToldOnceByTheFirstAnswers)
{
    startheadless();
    ::MprisPlayer later("audacious", "org.mpris.MediaPlayer2.audacious", Fbus.connection());
    int told = 0;
    bool runningwhentold = false;
    // May be set after construction, since answers arrive through the event loop, which does not
    // turn before settle().
    later.onFirstAnswers = [&] {
        ++told;
        runningwhentold = later.running();
    };
    EXPECT_FALSE(later.running()) << "nothing is known before the answers";
    settle(later);
    // At least two rounds have ended by now, so a callback made per round would have counted
    // higher.
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(runningwhentold);
}

TEST_F(MprisPlayer, AFileNamedLikeAnOptionIsPlayedAsAFile)
{
    startheadless();
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(Fmedia->filepath("tone.ogg"), folder.filePath("--help")));
    // The current directory belongs to the whole process, and "--help" is found relative to it. It
    // has to stay changed until playing has been seen, and is restored before the result is
    // checked. The running player was started before the change, so its own directory is a
    // different one.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    Fplayer.play("--help");
    const bool playing = QTest::qWaitFor([this] { return Fplayer.playing(); }, waitms);
    QDir::setCurrent(previous);
    EXPECT_TRUE(playing);
    EXPECT_EQ(Fplayer.listLength(), 1);
}

TEST_F(MprisPlayer, PauseHoldsAndResumesStopEndsAndPlayStartsOrResumes)
{
    startheadless();
    startandwaitforplaying(Fmedia->url("tone.mp3"));
    Fplayer.pause();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Fplayer.status() == RemoteStatus::paused; }, waitms));
    EXPECT_GE(Fplayer.position(), 0);
    // pause() is a toggle: the second call resumes.
    Fplayer.pause();
    EXPECT_TRUE(QTest::qWaitFor([this] { return Fplayer.playing(); }, waitms));
    Fplayer.stop();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Fplayer.status() == RemoteStatus::stopped; }, waitms));
    EXPECT_EQ(Fplayer.position(), -1);
    // Stopping keeps the list, which gives playCurrent() something to start again. The position
    // drops to -1, whereas a paused player still reports 0 or more.
    EXPECT_EQ(Fplayer.listLength(), 1);
    Fplayer.playCurrent();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Fplayer.playing(); }, waitms));
    Fplayer.pause();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Fplayer.status() == RemoteStatus::paused; }, waitms));
    Fplayer.playCurrent();
    EXPECT_TRUE(QTest::qWaitFor([this] { return Fplayer.playing(); }, waitms));
}

TEST_F(MprisPlayer, VolumeTravelsInPercent)
{
    startheadless();
    struct TCase {
        int set, expected;
    };
    // Values outside 0 to 100 are brought to the nearer end: 130 gives 100 and -1 gives 0. The
    // check allows a difference of 1.
    for (const TCase& c :
         {TCase{95, 95}, TCase{98, 98}, TCase{78, 78}, TCase{0, 0}, TCase{100, 100}, TCase{130, 100}, TCase{-1, 0}}) {
        Fplayer.setVolume(c.set);
        settle(Fplayer);
        EXPECT_NEAR(Fplayer.volume(), c.expected, 1) << "set " << c.set;
    }
}

TEST_F(MprisPlayer, QuitEndsThePlayersProcess)
{
    startandwaitforplaying(Fmedia->url("paced/tone.mp3"));
    const qint64 pid = Fplayer.processId();
    ASSERT_GT(pid, 0);
    Fplayer.quit();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Fplayer.running(); }, waitms));
    // Leaving the bus and ending the process are separate events, so the process is followed by
    // the number saved before quit().
    EXPECT_TRUE(QTest::qWaitFor([pid] { return processended(pid); }, waitms));
}

TEST_F(MprisPlayer, AKilledPlayerIsNoLongerRunning)
{
    startheadless();
    startandwaitforplaying(Fmedia->url("paced/tone.mp3"));
    const qint64 pid = Fplayer.processId();
    ASSERT_GT(pid, 0);
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    // A killed process cannot say goodbye; its absence has to be noticed from the bus.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Fplayer.running(); }, waitms));
    EXPECT_EQ(Fplayer.status(), RemoteStatus::stopped);
}

// Holds the MPRIS object of a player that hangs: every call is taken and never answered.
class TSilentPlayer : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    // Returning true tells Qt that the message has been dealt with. With false Qt would send an
    // error reply itself, and the caller would have its answer at once.
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override { return true; }
};

TEST_F(MprisPlayer, APlayerThatNeverAnswersCountsAsGoneWhileNothingWaitsForIt)
{
    const QString busname = "org.mpris.MediaPlayer2.tarnsilent";
    QDBusConnection hanging = QDBusConnection::connectToBus(Fbus.address(), "tarn-silent-player");
    TSilentPlayer silent;
    ASSERT_TRUE(hanging.registerService(busname));
    ASSERT_TRUE(hanging.registerVirtualObject("/org/mpris/MediaPlayer2", &silent));
    {
        ::MprisPlayer player("audacious", busname, Fbus.connection());
        // The name has an owner on the bus, so this is not the case of a missing player. Rounds
        // have to come to an end even though their calls stay unanswered, or this wait would fail.
        settle(player);
        EXPECT_FALSE(player.running());
        EXPECT_EQ(player.status(), RemoteStatus::stopped);
        EXPECT_EQ(player.position(), -1);
        EXPECT_EQ(player.listLength(), 0);
        EXPECT_EQ(player.volume(), 0);
        // Asked again, the player is not waited for: every call returns before its answer, and
        // the window's events go on meanwhile.
        const int rounds = player.rounds();
        player.refresh();
        player.playCurrent();
        player.pause();
        player.setVolume(78);
        // An unchanged count shows that none of the four calls waited for a round to end.
        EXPECT_EQ(player.rounds(), rounds);
        bool ticked = false;
        // A timer of zero fires as soon as the event loop turns, so it shows that the loop is not
        // held up by the calls still open.
        QTimer::singleShot(0, [&ticked] { ticked = true; });
        EXPECT_TRUE(QTest::qWaitFor([&ticked] { return ticked; }, waitms));
        EXPECT_TRUE(QTest::qWaitFor([&] { return player.rounds() > rounds; }, waitms));
        EXPECT_FALSE(player.running());
    }
    // The player object is gone by the end of the inner block, and the silent one is taken off the
    // bus while it still exists.
    hanging.unregisterObject("/org/mpris/MediaPlayer2");
    QDBusConnection::disconnectFromBus("tarn-silent-player");
}

}  // namespace
