#pragma once
#include <string_view>

// The fixed texts of playback: the status line, its message boxes and the "Component required"
// notice.

inline constexpr std::string_view connectingtext = "Connecting";
inline constexpr std::string_view loadingplstext = "Loading .pls file . . .";
inline constexpr std::string_view bufferingtext = "Buffering";
inline constexpr std::string_view playingprefix = "Playing: ";
inline constexpr std::string_view bufferingprefix = "Buffering: ";
inline constexpr std::string_view notplayingtext = "Not playing";

inline constexpr std::string_view nostreamurltext = "No stream URL to play";

// The "Component required" notice dialog (player/ui/dlmsg.*) around each engine's own text, which the engine
// table has with the engine's message when it is missing and its download page.
inline constexpr std::string_view noticecaption = "Component required";
inline constexpr std::string_view noticedltext = "for full functionality.";
inline constexpr std::string_view noticenomoretext = "Don't show this message again";
inline constexpr std::string_view noticeoktext = "&OK";

inline constexpr std::string_view updatecheckingtext = "Checking for updated stations . . .";
inline constexpr std::string_view httpconnectedtext = "HTTP Connected";
inline constexpr std::string_view bytesreceivedsuffix = " bytes received";
inline constexpr std::string_view notacataloguetext =
    "The downloaded file is not a station catalogue; no station was changed";
inline constexpr std::string_view emptyupdatetext = "The server sent an empty file; no station was changed";

// What the status line says when playback stops, ends, fails or connects again by itself.
inline constexpr std::string_view stoppedtext = "Stopped";
inline constexpr std::string_view finishedtext = "Finished";
inline constexpr std::string_view errorprefix = "Error: ";
inline constexpr std::string_view reconnectingtext = "Reconnecting\u2026";
