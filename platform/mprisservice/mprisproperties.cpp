/*
 * Translates the player's state into MPRIS values with free functions that keep nothing between
 * calls. Single property reads and the map of changing properties use the same conversions, so
 * both give the same value for the same state.
 */
#include "platform/mprisservice/mprisproperties.h"

#include <QDBusObjectPath>
#include <QStringList>

QString mprisplaybackstatus(TMediaStatus status)
{
    switch (status) {
    case TMediaStatus::playing: return QStringLiteral("Playing");
    case TMediaStatus::paused: return QStringLiteral("Paused");
    case TMediaStatus::stopped: break;
    }
    return QStringLiteral("Stopped");
}

QVariantMap mprismetadata(const TMediaState& state)
{
    QVariantMap metadata;
    // Track 7 gives the prefix followed by 7; 0 or a negative number gives the NoTrack path, so
    // mpris:trackid is present in every case.
    const QString track = state.track > 0 ? mpristrackprefix + QString::number(state.track) : QString(mprisnotrack);
    metadata.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(track)));
    if (!state.title.empty())
        metadata.insert(QStringLiteral("xesam:title"), QString::fromStdString(state.title));
    if (!state.artists.empty()) {
        QStringList artists;
        for (const std::string& artist : state.artists)
            artists << QString::fromStdString(artist);
        metadata.insert(QStringLiteral("xesam:artist"), artists);
    }
    return metadata;
}

double mprisvolume(const TMediaState& state)
{
    // A negative volume stands for unknown. Otherwise 45 gives 0.45, and anything over 100 gives
    // 1.0.
    if (state.volume < 0)
        return 1.0;
    return std::min(state.volume, 100) / 100.0;
}

QVariantMap mprischangingproperties(const TMediaState& state)
{
    return {
        {QStringLiteral("PlaybackStatus"), mprisplaybackstatus(state.status)},
        {QStringLiteral("Metadata"), mprismetadata(state)},
        {QStringLiteral("Volume"), mprisvolume(state)},
        {QStringLiteral("CanGoNext"), state.cangonext},
        {QStringLiteral("CanGoPrevious"), state.cangoprevious},
    };
}
