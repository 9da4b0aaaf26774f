#pragma once
#include "player/playback/desktopmedia.h"

#include <QString>
#include <QVariantMap>

// The player's state in the terms of MPRIS.

// Where the player's tracks live on the bus: its own path, not under /org/mpris.
inline constexpr char mpristrackprefix[] = "/com/tarnbysoftware/tarntvradio/track/";
// The track of a player that plays nothing.
inline constexpr char mprisnotrack[] = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

// "Playing", "Paused" or "Stopped".
QString mprisplaybackstatus(TMediaStatus status);
// mpris:trackid (an object path), xesam:title and, when known, xesam:artist (a list).
QVariantMap mprismetadata(const TMediaState& state);
// 0.0 to 1.0; full volume while the engine's is unknown.
double mprisvolume(const TMediaState& state);
// The Player interface's properties that change with the state, by name.
QVariantMap mprischangingproperties(const TMediaState& state);
