/*
 * Checks the service that shows this program's own player to the desktop over MPRIS, seen from a
 * second connection to the same session bus. A fake player holds the state and records commands: a
 * test changes the state and reads it back as properties or signals, or calls a method and looks
 * at what the fake was told. Service and client share one thread, so the client sends its calls
 * asynchronously and runs the event loop until the reply is there. Two tests outside the fixture
 * cover a bus name that is already taken and a bus that cannot be reached.
 */
#include "platform/mprisservice/mprisproperties.h"
#include "platform/mprisservice/mprisservice.h"
#include "tests/support/citests.h"
#include "tests/support/fakedesktopmedia.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Serves both as the D-Bus timeout of a call and as the limit of the waits around it.
constexpr int waitms = 10000;
constexpr char path[] = "/org/mpris/MediaPlayer2";
constexpr char rootinterface[] = "org.mpris.MediaPlayer2";
constexpr char playerinterface[] = "org.mpris.MediaPlayer2.Player";
constexpr char propertiesinterface[] = "org.freedesktop.DBus.Properties";

bool sessionbusavailable()
{
    // The variable is looked at first, so without an address sessionBus() is not asked at all and
    // cannot go looking for a bus by other means.
    return qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") && QDBusConnection::sessionBus().isConnected();
}

// Tests share the test services' session bus with others (the player's own end-to-end runs among
// them): every service here has a name no one else uses.
QString uniquename()
{
    // The process id keeps parallel test processes apart and the counter keeps names within one
    // process apart: process 4711 gets "tarntvradiotest4711x1", then "tarntvradiotest4711x2". The
    // result is used for services and for client connections alike.
    static int count = 0;
    return QStringLiteral("tarntvradiotest%1x%2").arg(QCoreApplication::applicationPid()).arg(++count);
}

// The PropertiesChanged signals a client of the bus receives from one sender.
class TSignalRecorder : public QObject {
    Q_OBJECT
public:
    // One received signal, with the three arguments of PropertiesChanged in their order on the
    // wire: the interface, the new values, and the names of properties whose value is not sent
    // along.
    struct TChange {
        QString interface;
        QVariantMap changed;
        QStringList invalidated;
    };
    std::vector<TChange> changes;

public Q_SLOTS:
    // Qt finds this slot by the text given to SLOT() in TClient::listen(), so the name and the
    // argument types there must change together with these.
    void propertieschanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated)
    {
        changes.push_back({interface, changed, invalidated});
    }
};

// A second connection to the bus: the desktop's side. Calls are made without blocking the
// thread, which also runs the service.
class TClient {
public:
    // Fname is declared before Fbus and so is ready when the connection is opened under it. The
    // connection is private to this client, which makes its calls travel through the bus daemon as
    // those of another program would.
    TClient() : Fname(uniquename()), Fbus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, Fname)) {}
    ~TClient() { QDBusConnection::disconnectFromBus(Fname); }
    TClient(const TClient&) = delete;
    TClient& operator=(const TClient&) = delete;

    // Sends a method call and turns the event loop until the reply has come. A blocking call would
    // keep the service in this same thread from answering, and would end in a timeout. If the wait
    // runs out, the empty message returned has the type InvalidMessage, so a check for
    // ReplyMessage or ErrorMessage fails on it.
    QDBusMessage call(const QString& service, const QString& interface, const QString& method,
                      const QVariantList& arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(arguments);
        QDBusPendingCall pending = Fbus.asyncCall(message, waitms);
        if (!QTest::qWaitFor([&] { return pending.isFinished(); }, waitms))
            return {};
        return pending.reply();
    }

    // Reads one property through the standard Get method. The reply carries the value wrapped in a
    // D-Bus variant, which is taken off here. An error, a timeout or a reply without arguments
    // gives an invalid QVariant.
    QVariant property(const QString& service, const QString& interface, const QString& name)
    {
        const QDBusMessage reply = call(service, propertiesinterface, "Get", {interface, name});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return reply.arguments().first().value<QDBusVariant>().variant();
    }

    QDBusMessage setproperty(const QString& service, const QString& interface, const QString& name,
                             const QVariant& value)
    {
        // Set takes its third argument as a variant. Without the wrapping, 0.42 would go out as a
        // plain double and the signature would be "ssd" where "ssv" is required.
        return call(service, propertiesinterface, "Set", {interface, name, QVariant::fromValue(QDBusVariant(value))});
    }

    // Has to be called before the change a test wants to see, since the bus does not repeat
    // earlier signals. The result is false if the connection could not be made.
    bool listen(const QString& service, TSignalRecorder& recorder)
    {
        return Fbus.connect(service, path, propertiesinterface, "PropertiesChanged", &recorder,
                            SLOT(propertieschanged(QString, QVariantMap, QStringList)));
    }

    QDBusConnection& bus() { return Fbus; }

private:
    QString Fname;
    QDBusConnection Fbus;
};

// A nested map read from the bus arrives as a QDBusArgument that has not been unpacked yet, and
// toMap() would give an empty map for it. A value that is a map already takes the second path.
QVariantMap metadataof(const QVariant& value)
{
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

// A playing state with fixed extras that the tests rely on: volume 80 is read back as 0.8, and
// cangonext is set while the flag for the previous station keeps its default, so the two can be
// told apart.
TMediaState playing(const std::string& title, int track)
{
    TMediaState state;
    state.status = TMediaStatus::playing;
    state.title = title;
    state.track = track;
    state.volume = 80;
    state.cangonext = true;
    return state;
}

class MprisService : public testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the service is built, as the rest of the fixture makes sense just with a
        // bus to talk to.
        TARN_REQUIRE_COMPONENT(sessionbusavailable(), "a session bus (run under scripts/with-test-services.sh)");
        Fname = uniquename();
        service = std::make_unique<TMprisService>(player, Fname);
        // Also proves that the name was free: a service that finds it taken adds an instance
        // suffix.
        ASSERT_EQ(service->busname(), "org.mpris.MediaPlayer2." + Fname);
    }

    QString name() const { return service->busname(); }

    // Waits until the fake has taken the commands the test expects.
    bool commandsarrive(std::size_t count)
    {
        // A reply to the client does not prove that the fake has been told yet, hence the wait. It
        // ends at the given count or above, and the tests then compare the list or its size to
        // catch a command too many.
        return QTest::qWaitFor([&] { return player.commands.size() >= count; }, waitms);
    }

    // Declared before the service, which holds on to it, and so destroyed after it. The service
    // takes its callback off the player when it goes.
    TFakeDesktopMedia player;
    std::unique_ptr<TMprisService> service;
    TClient client;
    QString Fname;
};

TEST_F(MprisService, TellsWhoThePlayerIs)
{
    EXPECT_EQ(client.property(name(), rootinterface, "Identity").toString(), "Tarnby's Duririva RO raz Evere Player");
    EXPECT_EQ(client.property(name(), rootinterface, "DesktopEntry").toString(), "tarntvradio");
    EXPECT_EQ(client.property(name(), rootinterface, "CanQuit").toBool(), true);
    EXPECT_EQ(client.property(name(), rootinterface, "CanRaise").toBool(), true);
    EXPECT_EQ(client.property(name(), rootinterface, "HasTrackList").toBool(), false);
    EXPECT_EQ(client.property(name(), rootinterface, "SupportedUriSchemes").toStringList(),
              QStringList({"http", "https"}));
    EXPECT_EQ(client.property(name(), playerinterface, "CanSeek").toBool(), false);
    EXPECT_EQ(client.property(name(), playerinterface, "CanControl").toBool(), true);
}

TEST_F(MprisService, ShowsTheStatusAsItChanges)
{
    // The state before anything has been played.
    EXPECT_EQ(client.property(name(), playerinterface, "PlaybackStatus").toString(), "Stopped");
    for (const auto& [status, text] : {std::pair{TMediaStatus::playing, "Playing"},
                                       {TMediaStatus::paused, "Paused"},
                                       {TMediaStatus::stopped, "Stopped"}}) {
        // Starts from a copy of the present state, so just the status differs. The property is
        // read directly, without waiting for a signal, and must show the new value at once.
        TMediaState state = player.state;
        state.status = status;
        player.setstate(state);
        EXPECT_EQ(client.property(name(), playerinterface, "PlaybackStatus").toString(), text);
    }
}

TEST_F(MprisService, TheTrackIsAnObjectPathOfThePlayersOwn)
{
    // Nothing played yet: MPRIS's "no track" path.
    QDBusMessage reply = client.call(name(), propertiesinterface, "Get", {playerinterface, "Metadata"});
    // Asked once as a raw call so that a failure prints the bus's own error message; property()
    // would drop it.
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    QVariantMap metadata = metadataof(client.property(name(), playerinterface, "Metadata"));
    ASSERT_TRUE(metadata.contains("mpris:trackid"));
    EXPECT_EQ(metadata.value("mpris:trackid").value<QDBusObjectPath>().path(), mprisnotrack);

    player.setstate(playing("Miles Davis - So What", 3));
    // The signature on the wire, not only what Qt makes of it.
    QDBusMessage all = client.call(name(), propertiesinterface, "GetAll", {playerinterface});
    ASSERT_EQ(all.type(), QDBusMessage::ReplyMessage);
    // GetAll returns its map still packed, and the metadata inside is a packed map of its own,
    // which is why it is unpacked in two steps.
    const QVariantMap properties = qdbus_cast<QVariantMap>(all.arguments().first().value<QDBusArgument>());
    metadata = metadataof(properties.value("Metadata"));
    const QVariant trackid = metadata.value("mpris:trackid");
    // MPRIS requires an object path here. A plain string with the same text would pass a
    // comparison of text, so the type itself is checked.
    ASSERT_EQ(trackid.metaType(), QMetaType::fromType<QDBusObjectPath>());
    // The track number ends the path, so track 3 gives the prefix followed by "3".
    EXPECT_EQ(trackid.value<QDBusObjectPath>().path(), QString(mpristrackprefix) + "3");
    // MPRIS keeps the paths below /org/mpris for itself; the "no track" path checked above is one
    // of them.
    EXPECT_FALSE(trackid.value<QDBusObjectPath>().path().startsWith("/org/mpris"));
    EXPECT_EQ(metadata.value("xesam:title").toString(), "Miles Davis - So What");
    EXPECT_EQ(properties.value("Volume").toDouble(), 0.8);
    EXPECT_EQ(properties.value("CanGoNext").toBool(), true);
    EXPECT_EQ(properties.value("CanGoPrevious").toBool(), false);
}

TEST_F(MprisService, TheArtistIsAList)
{
    TMediaState state = playing("So What", 1);
    // xesam:artist is a list of strings by definition, even for one artist. The title is sent
    // without the artist in it.
    state.artists = {"Miles Davis"};
    player.setstate(state);
    const QVariantMap metadata = metadataof(client.property(name(), playerinterface, "Metadata"));
    EXPECT_EQ(metadata.value("xesam:title").toString(), "So What");
    EXPECT_EQ(metadata.value("xesam:artist").toStringList(), QStringList{"Miles Davis"});
}

TEST_F(MprisService, ATitleChangeIsSignalledAsMetadata)
{
    TSignalRecorder recorder;
    // Connected before the first change, or its signal could be missed.
    ASSERT_TRUE(client.listen(name(), recorder));
    player.setstate(playing("Jazz One", 1));
    // The first signal has to be in before the second change is made; otherwise both could be
    // gathered into one and the count would stay at 1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.changes.empty(); }, waitms));
    // Copied from the present state so that nothing but the title differs, which the check of the
    // changed keys depends on.
    TMediaState state = player.state;
    // The two escaped bytes are one accented letter in UTF-8. The comparison at the end shows that
    // it survives the way through QString and the bus.
    state.title = "Caf\xC3\xA9 del Mar";
    player.setstate(state);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.changes.size() >= 2; }, waitms));

    const auto& change = recorder.changes.back();
    EXPECT_EQ(change.interface, playerinterface);
    EXPECT_TRUE(change.invalidated.isEmpty());
    // Only what changed is sent.
    EXPECT_EQ(change.changed.keys(), QStringList{"Metadata"});
    EXPECT_EQ(metadataof(change.changed.value("Metadata")).value("xesam:title").toString(),
              QString::fromUtf8("Caf\xC3\xA9 del Mar"));
}

TEST_F(MprisService, ABurstOfChangesIsGathered)
{
    TSignalRecorder recorder;
    ASSERT_TRUE(client.listen(name(), recorder));
    // The event loop does not turn between these 50 changes, so the service gets them in one go.
    for (int i = 0; i < 50; ++i)
        player.setstate(playing("Title " + std::to_string(i), 1));
    // The last title always arrives.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The first condition guards back(), which must not be called on an empty vector. The
            // wait is for the title and not for a number of signals, because the count may be 1 or
            // 2.
            return !recorder.changes.empty() &&
                metadataof(recorder.changes.back().changed.value("Metadata")).value("xesam:title") == "Title 49";
        },
        waitms));
    // Room for one signal sent at the start of the burst and one that brings the final state.
    EXPECT_LE(service->signalssent(), 2);
    // Sent and received agree, so no signal was lost on the way and the limit above holds for what
    // the desktop sees.
    EXPECT_EQ(recorder.changes.size(), static_cast<std::size_t>(service->signalssent()));
}

TEST_F(MprisService, NothingIsSignalledWhenNothingChanged)
{
    player.setstate(player.state);
    // A signal held back for the minimum interval would have gone out by the end of twice that
    // time, so the zero below is not just a matter of looking too early.
    QTest::qWait(2 * TMprisService::defaultminimuminterval);
    EXPECT_EQ(service->signalssent(), 0);
}

TEST_F(MprisService, CommandsReachThePlayer)
{
    // Each call has its reply before the next one is made, so the order of the recorded commands
    // is fixed.
    for (const char* method : {"Play", "Pause", "PlayPause", "Stop", "Next", "Previous"})
        EXPECT_EQ(client.call(name(), playerinterface, method).type(), QDBusMessage::ReplyMessage) << method;
    for (const char* method : {"Raise", "Quit"})
        EXPECT_EQ(client.call(name(), rootinterface, method).type(), QDBusMessage::ReplyMessage) << method;
    // Six methods of the player interface and two of the root interface.
    ASSERT_TRUE(commandsarrive(8));
    EXPECT_EQ(player.commands,
              (std::vector<std::string>{"play", "pause", "playpause", "stop", "next", "previous", "raise", "quit"}));
}

TEST_F(MprisService, TheVolumeIsSetInPercent)
{
    const QDBusMessage reply = client.setproperty(name(), playerinterface, "Volume", 0.42);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // MPRIS counts volume from 0.0 to 1.0. 0.42 becomes 42 percent, and 7.0, far above the top, is
    // held at 100.
    client.setproperty(name(), playerinterface, "Volume", 7.0);
    ASSERT_TRUE(commandsarrive(2));
    EXPECT_EQ(player.commands, (std::vector<std::string>{"volume 42", "volume 100"}));
}

TEST_F(MprisService, OpenUriPlaysWhatThePlayerAcceptsAndRefusesTheRest)
{
    QDBusMessage reply = client.call(name(), playerinterface, "OpenUri", {"http://radio.test/stream"});
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(commandsarrive(1));
    EXPECT_EQ(player.commands.back(), "open http://radio.test/stream");

    // Makes the fake turn addresses down. The service has to pass that on as a D-Bus error, so
    // that the caller learns that nothing will play.
    player.accepting = false;
    reply = client.call(name(), playerinterface, "OpenUri", {"file:///etc/passwd"});
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), "org.freedesktop.DBus.Error.NotSupported");
    // Gives a command that should not come the time to arrive; the count of 1 is the one from the
    // accepted address.
    QTest::qWait(50);
    EXPECT_EQ(player.commands.size(), 1u);
}

TEST(MprisServiceName, AnotherOwnerOfTheNameLeavesTheInstanceName)
{
    TARN_REQUIRE_COMPONENT(sessionbusavailable(), "a session bus (run under scripts/with-test-services.sh)");
    const QString name = uniquename();
    TClient other;
    // Takes the plain name first, through another connection, so the service cannot have it.
    ASSERT_TRUE(other.bus().registerService("org.mpris.MediaPlayer2." + name));
    TFakeDesktopMedia player;
    TMprisService service(player, name);
    EXPECT_EQ(service.busname(),
              "org.mpris.MediaPlayer2." + name + ".instance" + QString::number(QCoreApplication::applicationPid()));
    // The name reported by busname() must really lead to the service, so a separate client asks
    // for a property under it.
    TClient desktop;
    EXPECT_EQ(desktop.property(service.busname(), rootinterface, "Identity").toString(),
              "Tarnby's Duririva RO raz Evere Player");
}

TEST(MprisServiceName, WithoutABusThereIsNoServiceAndNoComplaint)
{
    const QDBusConnection nobus =
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/tarn-bus"), QStringLiteral("tarn-no-bus"));
    // Guards the sense of the test: on a working connection the checks below would prove nothing.
    ASSERT_FALSE(nobus.isConnected());
    TFakeDesktopMedia player;
    {
        // In a block of its own so that the service is destroyed while the player still exists and
        // can be looked at afterwards.
        TMprisService service(player, uniquename(), nobus);
        EXPECT_TRUE(service.busname().isEmpty());
        player.setstate(playing("Any", 1));
        // Lets the event loop run, in case the change has left something to be sent later.
        QTest::qWait(10);
        EXPECT_EQ(service.signalssent(), 0);
    }
    // Gone with the service: the player no longer reports to it.
    EXPECT_FALSE(player.onchanged);
    // Qt keeps the name registered even though connecting failed, so it is removed by hand.
    QDBusConnection::disconnectFromBus(QStringLiteral("tarn-no-bus"));
}

}  // namespace

#include "mprisservice_tests.moc"
