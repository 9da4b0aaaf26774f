#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One station as the directory describes it (texts in UTF-8; absent fields empty or 0).
struct TDirectoryStation {
    std::string stationuuid;
    std::string name;
    std::string url;  // as entered by whoever listed it
    std::string urlresolved;  // playlists and redirects already followed: the one to play
    std::string homepage;
    std::string tags;  // comma-separated
    std::string country;
    std::string countrycode;
    std::string language;  // comma-separated
    std::string codec;
    std::int64_t bitrate = 0;  // kbit/s, 0 = unknown
    bool hls = false;
    bool lastcheckok = true;
    std::int64_t votes = 0;
    std::string lastchangetime;  // ISO 8601, UTC
};

// An entry of the directory's tag, country or language lists.
struct TDirectoryChoice {
    std::string name;
    std::string code;  // the country's ISO 3166-1 code; empty for tags and languages
    std::int64_t stationcount = 0;
};
