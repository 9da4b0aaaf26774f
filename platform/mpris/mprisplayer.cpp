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

const QString mprispath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString mprisroot = QStringLiteral("org.mpris.MediaPlayer2");
const QString mprisplayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString busservice = QStringLiteral("org.freedesktop.DBus");
const QString buspath = QStringLiteral("/org/freedesktop/DBus");
// Audacious's own interface has the playlist length that MPRIS lacks.
const QString audaciousname = QStringLiteral("org.atheme.audacious");
const QString audaciouspath = QStringLiteral("/org/atheme/audacious");

// The picture is renewed this often, the pace of the time display.
constexpr int roundintervalms = 1000;
// A player that has not answered by then counts as gone until it answers a later round.
constexpr int answertimeoutms = 900;

bool timedout(const QDBusError& error)
{
    return error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout;
}

// What the player says it plays: "Artist - Title" when it names the artist apart.
std::string metadatatitle(const QVariant& value)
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
struct TMprisPlayer::TRound {
    int waiting = 0;
    QString owner;  // of the player's bus name
    QString audaciousowner;
    bool answered = false;  // the player answered for its properties
    bool silent = false;  // the player let its time pass without an answer
    QVariantMap properties;
    std::optional<int> length;
};

QString startargument(const std::string& url)
{
    const QString argument = QString::fromStdString(url);
    return argument.startsWith('-') ? "./" + argument : argument;
}

TMprisPlayer::TMprisPlayer(QString executable, QString busname, QDBusConnection bus)
    : Fexecutable(std::move(executable)), Fbusname(std::move(busname)), Fbus(std::move(bus))
{
    Fticks.setInterval(roundintervalms);
    connect(&Fticks, &QTimer::timeout, this, &TMprisPlayer::refresh);
    Fticks.start();
    refresh();
}

TMprisPlayer::~TMprisPlayer() = default;

bool TMprisPlayer::installed() const
{
    return !QStandardPaths::findExecutable(Fexecutable).isEmpty();
}

long long TMprisPlayer::time() const
{
    return Fpicture.status == TRemoteStatus::stopped ? -1 : Fpicture.position;
}

void TMprisPlayer::setvolume(int volume)
{
    QDBusMessage call = message(Fbusname, mprispath, properties, "Set");
    call << mprisplayer << QString("Volume") << QVariant::fromValue(QDBusVariant(std::clamp(volume, 0, 255) / 255.0));
    Fbus.send(call);
    refresh();
}

void TMprisPlayer::play()
{
    send(mprisplayer, "Play");
}

// MPRIS's Pause leaves a paused player paused; a paused player is resumed instead.
void TMprisPlayer::pause()
{
    send(mprisplayer, status() == TRemoteStatus::paused ? "Play" : "Pause");
}

void TMprisPlayer::stop()
{
    send(mprisplayer, "Stop");
}

void TMprisPlayer::close()
{
    send(mprisroot, "Quit");
}

void TMprisPlayer::start(const std::string& url)
{
    const QString program = QStandardPaths::findExecutable(Fexecutable);
    if (!program.isEmpty())
        QProcess::startDetached(program, {startargument(url)});
}

qint64 TMprisPlayer::processid() const
{
    if (!Fbus.isConnected() || !Fbus.interface()->isServiceRegistered(Fbusname))
        return 0;
    return Fbus.interface()->servicePid(Fbusname).value();
}

QDBusMessage TMprisPlayer::message(const QString& service, const QString& path, const QString& interface,
                                   const QString& method) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    // Only a player started by us is talked to; the bus must not start one.
    call.setAutoStartService(false);
    return call;
}

void TMprisPlayer::send(const QString& interface, const QString& method)
{
    Fbus.send(message(Fbusname, mprispath, interface, method));
    refresh();
}

// One round: who owns the player's name and Audacious's, the player's properties, and the
// playlist length from Audacious's interface; all asked at once, none waited for.
void TMprisPlayer::refresh()
{
    if (Fasking) {
        Fagain = true;
        return;
    }
    if (!Fbus.isConnected()) {
        Fpicture = {};
        ++Frounds;
        return;
    }
    Fasking = true;
    Fagain = false;
    Fround = std::make_unique<TRound>();
    TRound* round = Fround.get();
    QDBusMessage owner = message(busservice, buspath, busservice, "GetNameOwner");
    owner << Fbusname;
    ask(owner, round, [round](const QDBusPendingCall& call) {
        const QDBusPendingReply<QString> reply = call;
        if (reply.isValid())
            round->owner = reply.value();
    });
    QDBusMessage audaciousowner = message(busservice, buspath, busservice, "GetNameOwner");
    audaciousowner << audaciousname;
    ask(audaciousowner, round, [round](const QDBusPendingCall& call) {
        const QDBusPendingReply<QString> reply = call;
        if (reply.isValid())
            round->audaciousowner = reply.value();
    });
    QDBusMessage all = message(Fbusname, mprispath, properties, "GetAll");
    all << mprisplayer;
    ask(all, round, [round](const QDBusPendingCall& call) {
        const QDBusPendingReply<QVariantMap> reply = call;
        if (reply.isValid()) {
            round->answered = true;
            round->properties = reply.value();
        } else if (timedout(reply.error())) {
            round->silent = true;
        }
    });
    ask(message(audaciousname, audaciouspath, audaciousname, "Length"), round, [round](const QDBusPendingCall& call) {
        const QDBusPendingReply<int> reply = call;
        if (reply.isValid())
            round->length = reply.value();
    });
}

void TMprisPlayer::ask(const QDBusMessage& call, TRound* round, std::function<void(const QDBusPendingCall&)> take)
{
    ++round->waiting;
    auto* watcher = new QDBusPendingCallWatcher(Fbus.asyncCall(call, answertimeoutms), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, round, take = std::move(take)](QDBusPendingCallWatcher* done) {
                done->deleteLater();
                take(*done);
                // The last answer closes the round.
                if (--round->waiting == 0)
                    finish(round);
            });
}

void TMprisPlayer::finish(TRound* round)
{
    const std::unique_ptr<TRound> done = std::move(Fround);
    TPicture picture;
    picture.running = !round->owner.isEmpty() && !round->silent;
    if (picture.running) {
        const QString status = round->properties.value("PlaybackStatus").toString();
        if (status == "Playing")
            picture.status = TRemoteStatus::playing;
        else if (status == "Paused")
            picture.status = TRemoteStatus::paused;
        bool ok = false;
        const qlonglong microseconds = round->properties.value("Position").toLongLong(&ok);
        picture.position = ok ? microseconds / 1000 : -1;
        const double volume = round->properties.value("Volume").toDouble(&ok);
        picture.volume = ok ? static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * 255)) : 0;
        // Audacious's count is used only when the same program owns its interface and the
        // player's name; plain MPRIS only tells whether there is something to play.
        if (round->audaciousowner == round->owner)
            picture.listlength = round->length.value_or(0);
        else
            picture.listlength = round->properties.value("CanPlay").toBool() ? 1 : 0;
        picture.title = metadatatitle(round->properties.value("Metadata"));
    }
    const bool titlechanged = picture.title != Fpicture.title;
    Fpicture = picture;
    ++Frounds;
    Fasking = false;
    if (Frounds == 1 && onfirstanswers)
        onfirstanswers();
    if (titlechanged && ontitle)
        ontitle(Fpicture.title);
    if (Fagain)
        refresh();
}
