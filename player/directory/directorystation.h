#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One station as the directory describes it (texts in UTF-8; absent fields empty or 0).
struct DirectoryStation {
    std::string stationUuid;
    std::string name;
    std::string url;  // as entered by whoever listed it
    std::string urlResolved;  // playlists and redirects already followed: the one to play
    std::string homepage;
    std::string favicon;  // the address of the station's logo
    std::string tags;  // comma-separated
    std::string country;
    std::string countryCode;
    std::string language;  // comma-separated
    std::string codec;
    std::int64_t bitrate = 0;  // kbit/s, 0 = unknown
    bool hls = false;
    bool lastCheckOk = true;
    std::int64_t votes = 0;
    std::string lastChangeTime;  // ISO 8601, UTC
};

// An entry of the directory's tag, country or language lists.
struct DirectoryChoice {
    std::string name;
    std::string code;  // the country's ISO 3166-1 code; empty for tags and languages
    std::int64_t stationCount = 0;
};
