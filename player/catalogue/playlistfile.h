#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Playlist files as other players write and read them: PLS, M3U (extended or plain, M3U8 being
// the same in UTF-8), XSPF, ASX and RealMedia's RAM (a list of addresses). Reading is lenient, as real files need: any
// case of "[playlist]" and of the keys, NumberOfEntries missing or wrong, a BOM, CRLF, blanks around "=".
//
// The player's own XSPF carries every field of a station: each <track> has an
// <extension application="...">, in the namespace stationNamespace, whose elements (prefix "tarn")
// are the station's other fields by name: homepage, description, language, country, genre, speed,
// favourite, tv, mp3pro (0 or 1), modified (the revision time, a day number with its fraction) and
// logo (the address of the station's picture).

inline constexpr std::size_t maxPlaylistBytes = 1024 * 1024;

inline constexpr std::string_view stationNamespace = "http://www.tarnbysoftware.com/xspf/tarntvradio/1";

struct PlaylistEntry {
    std::string title;  // UTF-8; empty when the file gives none
    std::string address;
    // The station's other fields by name, as the player's own XSPF keeps them; empty otherwise.
    std::map<std::string, std::string> details = {};

    bool operator==(const PlaylistEntry&) const = default;
};

struct PlaylistRead {
    // The entries that may become stations, in the file's order, addresses resolved.
    std::vector<PlaylistEntry> entries;
    // Entries left out because their address is not a stream (a local file, file:, javascript:).
    int refused = 0;
    // Entries left out because they have a title but no address.
    int withoutAddress = 0;
    // The file breaks off or is damaged part of the way (an XSPF without its end): the entries
    // before the damage are kept.
    bool damaged = false;
    // Set when no entry is kept: the file is too large, not a playlist, or names no stream.
    std::string error;
    // An HLS playlist: its one entry is the playlist's own location.
    bool hls = false;
};

inline constexpr std::string_view playlistTooLargeMessage = "The playlist is larger than 1 MiB and was not read.";
inline constexpr std::string_view notAPlaylistMessage = "This file is not a playlist the player can read.";
inline constexpr std::string_view damagedPlaylistMessage =
    "The playlist is damaged: the entries before the damage were read, the rest could not be.";
inline constexpr std::string_view noStreamsMessage =
    "The playlist names no stream the player can play (only http, https, mms, rtsp and rtmp addresses are taken).";

// Reads a playlist. location is where it came from (a web address, or the local file the user
// chose): relative entries are resolved against it, and an HLS playlist (one with "#EXT-X-" lines)
// is the one station at that location, never a list of entries. Only http, https, mms, rtsp and
// rtmp entries are kept.
PlaylistRead readPlaylist(std::string_view bytes, std::string_view location);

// What the user is told about entries left out, one line each; empty when none was.
std::vector<std::string> playlistNotices(const PlaylistRead& read);

// The entries as a PLS file (Version=2, NumberOfEntries, LengthN=-1) and as an extended M3U file
// (#EXTM3U, #EXTINF:-1,title), in UTF-8 with LF line ends.
std::string writePls(const std::vector<PlaylistEntry>& entries);
std::string writeM3u(const std::vector<PlaylistEntry>& entries);
// The entries as an XSPF file in UTF-8, with each entry's details in the player's extension.
std::string writeXspf(const std::vector<PlaylistEntry>& entries);
