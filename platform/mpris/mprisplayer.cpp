#include "platform/mpris/mprisplayer.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QProcess>
#include <QStandardPaths>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QString mprisPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString mprisRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString mprisPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString busService = QStringLiteral("org.freedesktop.DBus");
const QString busPath = QStringLiteral("/org/freedesktop/DBus");
// Audacious's own interface has the playlist length that MPRIS lacks.
const QString audaciousName = QStringLiteral("org.atheme.audacious");
const QString audaciousPath = QStringLiteral("/org/atheme/audacious");

// The picture is renewed this often, the pace of the time display.
constexpr int roundIntervalMs = 1000;
// A player that has not answered by then counts as gone until it answers a later round.
constexpr int answerTimeoutMs = 900;

bool timedout(const QDBusError& error)
{
    return error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout;
}

// What the player says it plays: "Artist - Title" when it names the artist apart.
std::string metadataTitle(const QVariant& value)
{
    const QVariantMap metadata =
        value.canConvert<QDBusArgument>() ? qdbus_cast<QVariantMap>(value.value<QDBusArgument>()) : value.toMap();
    const QString title = metadata.value(QStringLiteral("xesam:title")).toString();
    const QStringList artists = metadata.value(QStringLiteral("xesam:artist")).toStringList();
    if (title.isEmpty() || artists.isEmpty())
        return title.toStdString();
    return (artists.join(QStringLiteral(", ")) + QStringLiteral(" - ") + title).toStdString();
}

}  // namespace

// The answers of one round, gathered until the last call is answered or has timed out.
struct MprisPlayer::Round {
    int waiting = 0;
    QString owner;  // of the player's bus name
    QString audaciousOwner;
    bool answered = false;  // the player answered for its properties
    bool silent = false;  // the player let its time pass without an answer
    QVariantMap properties;
    QString identity;  // the player's own name, from its root interface
    std::optional<int> length;
};

QString startArgument(const std::string& address)
{
    const QString argument = QString::fromStdString(address);
    return argument.startsWith('-') ? "./" + argument : argument;
}

MprisPlayer::MprisPlayer(QString executable, QString busName, QDBusConnection bus)
    : m_executable(std::move(executable)), m_busName(std::move(busName)), m_bus(std::move(bus))
{
    m_ticks.setInterval(roundIntervalMs);
    connect(&m_ticks, &QTimer::timeout, this, &MprisPlayer::refresh);
    m_ticks.start();
    refresh();
}

MprisPlayer::~MprisPlayer() = default;

bool MprisPlayer::installed() const
{
    return !QStandardPaths::findExecutable(m_executable).isEmpty();
}

long long MprisPlayer::position() const
{
    return m_picture.status == RemoteStatus::stopped ? -1 : m_picture.position;
}

void MprisPlayer::setVolume(int percent)
{
    QDBusMessage call = message(m_busName, mprisPath, properties, "Set");
    call << mprisPlayerInterface << QString("Volume")
         << QVariant::fromValue(QDBusVariant(std::clamp(percent, 0, 100) / 100.0));
    m_bus.send(call);
    refresh();
}

void MprisPlayer::playCurrent()
{
    send(mprisPlayerInterface, "Play");
}

// MPRIS's Pause leaves a paused player paused; a paused player is resumed instead.
void MprisPlayer::pause()
{
    send(mprisPlayerInterface, status() == RemoteStatus::paused ? "Play" : "Pause");
}

void MprisPlayer::stop()
{
    send(mprisPlayerInterface, "Stop");
}

void MprisPlayer::quit()
{
    send(mprisRoot, "Quit");
}

void MprisPlayer::play(const std::string& address)
{
    const QString program = QStandardPaths::findExecutable(m_executable);
    if (!program.isEmpty())
        QProcess::startDetached(program, {startArgument(address)});
}

qint64 MprisPlayer::processId() const
{
    if (!m_bus.isConnected() || !m_bus.interface()->isServiceRegistered(m_busName))
        return 0;
    return m_bus.interface()->servicePid(m_busName).value();
}

QDBusMessage MprisPlayer::message(const QString& service, const QString& path, const QString& interface,
                                  const QString& method) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    // Only a player started by us is talked to; the bus must not start one.
    call.setAutoStartService(false);
    return call;
}

void MprisPlayer::send(const QString& interface, const QString& method)
{
    m_bus.send(message(m_busName, mprisPath, interface, method));
    refresh();
}

// One round: who owns the player's name and Audacious's, the player's properties, and the
// playlist length from Audacious's interface; all asked at once, none waited for.
void MprisPlayer::refresh()
{
    if (m_asking) {
        m_again = true;
        return;
    }
    if (!m_bus.isConnected()) {
        m_picture = {};
        ++m_rounds;
        return;
    }
    m_asking = true;
    m_again = false;
    m_round = std::make_unique<Round>();
    Round* round = m_round.get();
    QDBusMessage owner = message(busService, busPath, busService, "GetNameOwner");
    owner << m_busName;
    ask(owner, round, [round](const QDBusPendingCall& call) {
        const QDBusPendingReply<QString> reply = call;
        if (reply.isValid())
            round->owner = reply.value();
    });
    QDBusMessage audaciousOwner = message(busService, busPath, busService, "GetNameOwner");
    audaciousOwner << audaciousName;
    ask(audaciousOwner, round, [round](const QDBusPendingCall& call) {
        const QDBusPendingReply<QString> reply = call;
        if (reply.isValid())
            round->audaciousOwner = reply.value();
    });
    QDBusMessage all = message(m_busName, mprisPath, properties, "GetAll");
    all << mprisPlayerInterface;
    ask(all, round, [round](const QDBusPendingCall& call) {
        const QDBusPendingReply<QVariantMap> reply = call;
        if (reply.isValid()) {
            round->answered = true;
            round->properties = reply.value();
        } else if (timedout(reply.error())) {
            round->silent = true;
        }
    });
    QDBusMessage identity = message(m_busName, mprisPath, properties, "Get");
    identity << mprisRoot << QStringLiteral("Identity");
    ask(identity, round, [round](const QDBusPendingCall& call) {
        const QDBusPendingReply<QDBusVariant> reply = call;
        if (reply.isValid())
            round->identity = reply.value().variant().toString();
    });
    ask(message(audaciousName, audaciousPath, audaciousName, "Length"), round, [round](const QDBusPendingCall& call) {
        const QDBusPendingReply<int> reply = call;
        if (reply.isValid())
            round->length = reply.value();
    });
}

void MprisPlayer::ask(const QDBusMessage& call, Round* round, std::function<void(const QDBusPendingCall&)> take)
{
    ++round->waiting;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, answerTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, round, take = std::move(take)](QDBusPendingCallWatcher* done) {
                done->deleteLater();
                take(*done);
                // The last answer closes the round.
                if (--round->waiting == 0)
                    finish(round);
            });
}

void MprisPlayer::finish(Round* round)
{
    const std::unique_ptr<Round> done = std::move(m_round);
    Picture picture;
    picture.running = !round->owner.isEmpty() && !round->silent;
    if (picture.running) {
        const QString status = round->properties.value("PlaybackStatus").toString();
        if (status == "Playing")
            picture.status = RemoteStatus::playing;
        else if (status == "Paused")
            picture.status = RemoteStatus::paused;
        bool ok = false;
        const qlonglong microseconds = round->properties.value("Position").toLongLong(&ok);
        picture.position = ok ? microseconds / 1000 : -1;
        const double volume = round->properties.value("Volume").toDouble(&ok);
        picture.volume = ok ? static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * 100)) : 0;
        // Audacious's count is used only when the same program owns its interface and the
        // player's name; plain MPRIS only tells whether there is something to play.
        if (round->audaciousOwner == round->owner)
            picture.listLength = round->length.value_or(0);
        else
            picture.listLength = round->properties.value("CanPlay").toBool() ? 1 : 0;
        picture.title = metadataTitle(round->properties.value("Metadata"));
        picture.name = round->identity.toStdString();
    }
    const bool titleChanged = picture.title != m_picture.title;
    m_picture = picture;
    ++m_rounds;
    m_asking = false;
    if (m_rounds == 1 && onFirstAnswers)
        onFirstAnswers();
    if (titleChanged && onTitle)
        onTitle(m_picture.title);
    if (m_again)
        refresh();
}
