/*
 * Converts a directory station into the fields of a catalogue station, or adds a refusal text. The
 * mapping trims the texts, takes the first entry of comma-separated lists, and checks the result
 * only once the fields are filled, so a refused station still carries them. The ISO date reader
 * works on fixed character positions and gives nothing, rather than a guessed date, when a part it
 * reads is malformed or out of range.
 */
#include "player/directory/directorymapping.h"

#include "common/codepage.h"
#include "common/decimal.h"
#include "common/tdatetime.h"
#include "common/text.h"
#include "player/catalogue/stationimport.h"
#include "player/catalogue/streamaddress.h"

namespace {
// "rock, pop" gives "rock"; without a comma find returns npos and substr keeps the whole text.
std::string firstItem(std::string_view list)
{
    return trimmed(list.substr(0, list.find(',')));
}

// The digit test keeps out signs and spaces, whatever parseWholeNumber would make of them; too
// short a text gives nothing.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count)
{
    if (at + count > text.size())
        return std::nullopt;
    const std::string_view part = text.substr(at, count);
    if (part.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return parseWholeNumber<int>(part);
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}
}

std::string directoryStreamUrl(const DirectoryStation& station)
{
    const std::string resolved = trimmed(station.urlResolved);
    return resolved.empty() ? trimmed(station.url) : resolved;
}

std::optional<double> iso8601DateTime(std::string_view text)
{
    const auto year = digits(text, 0, 4);
    const auto month = digits(text, 5, 2);
    const auto day = digits(text, 8, 2);
    // A day that was read proves at least 10 characters, so text[4] and text[7] exist; the order
    // of the tests matters.
    if (!year || !month || !day || text[4] != '-' || text[7] != '-' || *year < 1900 || *month < 1 || *month > 12)
        return std::nullopt;
    static constexpr int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The table allows 29 February, so 2023-02-29 is caught by the leap year test alone.
    if (*day < 1 || *day > monthDays[*month - 1] || (*month == 2 && *day == 29 && !isLeapYear(*year)))
        return std::nullopt;
    CivilTime time{*year, *month, *day};
    if (text.size() > 10) {
        const auto hour = digits(text, 11, 2);
        const auto minute = digits(text, 14, 2);
        if ((text[10] != 'T' && text[10] != ' ') || !hour || !minute || text[13] != ':' || *hour > 23 || *minute > 59)
            return std::nullopt;
        time.hour = *hour;
        time.minute = *minute;
        // In 2024-01-05T12:34:56Z the seconds start at position 17; what follows them is not read.
        if (text.size() > 16 && text[16] == ':') {
            const auto second = digits(text, 17, 2);
            if (!second || *second > 59)
                return std::nullopt;
            time.second = *second;
        }
    }
    return encodeDateTime(time);
}

MappedStation mapDirectoryStation(const DirectoryStation& station)
{
    MappedStation mapped;
    StationFields& fields = mapped.fields;
    fields.name = trimmed(station.name);
    fields.streamUrl = directoryStreamUrl(station);
    // A homepage longer than the record holds is kept whole beside the catalogue.
    fields.homeUrl = trimmed(station.homepage);
    if (const std::string logo = trimmed(station.favicon); isLogoAddress(logo))
        fields.logo = logo;
    fields.language = firstItem(station.language);
    fields.country = trimmed(station.country).empty() ? trimmed(station.countryCode) : trimmed(station.country);
    fields.category = firstItem(station.tags);
    fields.speed = station.bitrate > 0 ? std::to_string(station.bitrate) + "k" : std::string();
    fields.tv = false;
    fields.modified = iso8601DateTime(trimmed(station.lastChangeTime));

    // storeRefusal goes first, so its text wins when the address is unplayable as well.
    if (auto refusal = storeRefusal(fields))
        mapped.refusal = std::move(*refusal);
    else if (!isStreamAddress(fields.streamUrl))
        mapped.refusal = "\"" + fields.name + "\" has no address the player can play; it was not added.";
    return mapped;
}
