#pragma once
#include "player/playback/nowplaying.h"

#include <string>
#include <string_view>

// The name shown for what plays: the station's name, else the name the stream gives itself, else
// the address's host and path (see addressName).
std::string nowPlayingName(const TNowPlaying& now);

// An address as a short name: "http://user:secret@radio.example:8000/live.mp3?id=1" gives
// "radio.example/live.mp3" (no scheme, credentials, port, query or fragment); a path on disk gives
// its file name. Display text (see streamtitletext), at most streamtitlelimit bytes.
std::string addressName(std::string_view address);
