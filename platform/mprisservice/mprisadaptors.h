/*
 * Puts the two MPRIS interfaces on the bus as Qt adaptors: the properties and slots declared here,
 * under the interface names in Q_CLASSINFO, are what a D-Bus client sees. Both adaptors attach to
 * one service and reach the player through it. Getters with a fixed answer are written inline;
 * those that depend on the player's state read it at each call.
 */
#pragma once
#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

class TMprisService;

// org.mpris.MediaPlayer2: who the player is, Raise and Quit.
class TMprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canquit)
    Q_PROPERTY(bool CanRaise READ canraise)
    Q_PROPERTY(bool HasTrackList READ hastracklist)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopentry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedurischemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedmimetypes)
public:
    // The service becomes the QObject parent and deletes the adaptor, so create it with new and
    // never delete it by hand.
    explicit TMprisRootAdaptor(TMprisService* service);

    bool canquit() const { return true; }
    bool canraise() const { return true; }
    bool hastracklist() const { return false; }
    QString identity() const;
    QString desktopentry() const;
    QStringList supportedurischemes() const;
    QStringList supportedmimetypes() const;

public Q_SLOTS:
    // Slot names are the D-Bus method names, capitals included, so renaming one changes the
    // interface.
    void Raise();
    void Quit();

private:
    TMprisService* Fservice;
};

// org.mpris.MediaPlayer2.Player: status, what plays, volume and the transport commands. A live
// stream has no position and cannot seek.
class TMprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackstatus)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setvolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double Rate READ rate)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(bool CanGoNext READ cangonext)
    Q_PROPERTY(bool CanGoPrevious READ cangoprevious)
    Q_PROPERTY(bool CanPlay READ cancontrol)
    Q_PROPERTY(bool CanPause READ cancontrol)
    Q_PROPERTY(bool CanSeek READ canseek)
    Q_PROPERTY(bool CanControl READ cancontrol)
public:
    explicit TMprisPlayerAdaptor(TMprisService* service);

    QString playbackstatus() const;
    QVariantMap metadata() const;
    double volume() const;
    void setvolume(double volume);
    qlonglong position() const { return 0; }
    // Read for Rate, MinimumRate and MaximumRate alike: equal limits tell a client that no other
    // speed is on offer.
    double rate() const { return 1.0; }
    bool cangonext() const;
    bool cangoprevious() const;
    bool canseek() const { return false; }
    // Read for CanPlay, CanPause and CanControl, so another value here changes three properties.
    bool cancontrol() const { return true; }

public Q_SLOTS:
    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    void Next();
    void Previous();
    void Seek(qlonglong offset);
    void SetPosition(const QDBusObjectPath& track, qlonglong position);
    // The message is no D-Bus argument: Qt fills it with the call itself, and a client passes the
    // address alone.
    void OpenUri(const QString& uri, const QDBusMessage& message);

private:
    TMprisService* Fservice;
};
