/*
 * Keeps the full UTF-8 text of a field beside the record when the record's code page or room
 * cannot hold it. storeText writes what fits into the record and keeps the full text together with
 * those bytes; fullText returns the full text only while the record still holds them, so a record
 * changed by other means shows its own text. encodeStationTexts writes kept texts and logos as
 * lines, and restoreStationTexts reads them back. The stations must have their identities before
 * that, since lines are matched by identity and restoreIds clears kept texts and logos.
 */
#include "player/catalogue/stationtexts.h"

#include "common/codepage.h"
#include "common/text.h"
#include "player/catalogue/standin.h"
#include "player/catalogue/streamaddress.h"

#include <charconv>
#include <optional>
#include <vector>

namespace {
// Written and compared as a whole: a text with any other first line is ignored altogether.
constexpr std::string_view firstLine = "tarntvradio station texts 1";
constexpr std::string_view logoFieldName = "logo";

// Calls visit with the field's ShortString. Its size differs from field to field, so visit has to
// be generic and return the same type for every size. Description is handled after the switch, so
// each path returns.
template <typename Visit>
decltype(auto) withField(auto& station, TextField field, Visit visit)
{
    switch (field) {
    case TextField::name: return visit(station.name);
    case TextField::streamUrl: return visit(station.streamUrl);
    case TextField::homeUrl: return visit(station.homeUrl);
    case TextField::language: return visit(station.language);
    case TextField::country: return visit(station.country);
    case TextField::category: return visit(station.category);
    case TextField::speed: return visit(station.speed);
    case TextField::description: break;
    }
    return visit(station.description);
}

// Tabs part the columns and line feeds the lines, so neither may appear raw in a value; the
// backslash is doubled so that unescaped can tell it from the start of an escape.
std::string escaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

std::optional<std::string> unescaped(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

// Empty parts are kept, so a logo line with its empty third column still has four parts, and empty
// text gives one empty part. The parts point into text.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    while (true) {
        const auto end = text.find(separator);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return parts;
        text.remove_prefix(end + 1);
    }
}

std::optional<TextField> fieldNamed(std::string_view name)
{
    for (TextField field : textFields)
        if (textFieldName(field) == name)
            return field;
    return std::nullopt;
}

std::string nameKey(std::string_view bytes)
{
    return trimmed(asciiUpperCase(bytes));
}

bool nameTaken(const StationTable& table, int index, std::string_view bytes)
{
    const std::string key = nameKey(bytes);
    for (int other = 1; other <= table.count(); ++other)
        if (other != index && nameKey(table.station(other).name.bytes()) == key)
            return true;
    return false;
}

// The stand-in cut to the room, with " 2", " 3", ... when another station's name is the same.
std::string uniqueName(const StationTable& table, int index, std::string standIn)
{
    const std::size_t room = textFieldRoom(TextField::name);
    std::string candidate = standIn.substr(0, room);
    for (int number = 2; nameTaken(table, index, candidate) && number <= maxStations + 1; ++number) {
        const std::string suffix = " " + std::to_string(number);
        candidate = trimmed(standIn.substr(0, room - suffix.size())) + suffix;
    }
    return candidate;
}
}

std::string stationTextsPath(const std::string& cataloguePath)
{
    return cataloguePath + ".texts";
}

std::string_view textFieldName(TextField field)
{
    switch (field) {
    case TextField::name: return "name";
    case TextField::streamUrl: return "stream";
    case TextField::homeUrl: return "homepage";
    case TextField::language: return "language";
    case TextField::country: return "country";
    case TextField::category: return "genre";
    case TextField::speed: return "speed";
    case TextField::description: break;
    }
    return "description";
}

std::size_t textFieldRoom(TextField field)
{
    const StationRecord station;
    return withField(station, field, [](const auto& value) { return value.capacity; });
}

std::string_view fieldBytes(const StationRecord& station, TextField field)
{
    return withField(station, field, [](const auto& value) { return value.bytes(); });
}

void setFieldBytes(StationRecord& station, TextField field, std::string_view bytes)
{
    withField(station, field, [bytes](auto& value) { value.setBytes(bytes); });
}

std::string fullText(const StationTable& table, int index, TextField field)
{
    const std::string_view stored = fieldBytes(table.station(index), field);
    const KeptText* kept = table.keptText(table.idOf(index), field);
    if (kept && kept->stored == stored)
        return kept->full;
    return cp1252ToUtf8(stored);
}

void storeText(StationTable& table, int index, TextField field, std::string_view utf8)
{
    std::string stored = cp1252StandIn(utf8);
    // Exact means that the bytes convert back to the same text and fit: an 11-letter speed is not
    // exact, as the record has room for 10.
    const bool exact = cp1252ToUtf8(stored) == utf8 && stored.size() <= textFieldRoom(field);
    if (field == TextField::name && !exact)
        stored = uniqueName(table, index, std::move(stored));
    StationRecord& station = table.station(index);
    // This may cut the bytes, so the kept copy is read back from the record below; with the uncut
    // bytes fullText would not find the two equal.
    setFieldBytes(station, field, stored);
    const StationId id = table.idOf(index);
    if (exact)
        table.forgetText(id, field);
    else
        table.keepText(id, field, {std::string(fieldBytes(station, field)), std::string(utf8)});
}

std::string stationLogo(const StationTable& table, int index)
{
    return table.logoOf(table.idOf(index));
}

std::string encodeStationTexts(const StationTable& table)
{
    std::string text = std::string(firstLine) + "\n";
    for (int index = 1; index <= table.count(); ++index) {
        const StationId id = table.idOf(index);
        for (TextField field : textFields) {
            const KeptText* kept = table.keptText(id, field);
            if (!kept || kept->stored != fieldBytes(table.station(index), field))
                continue;
            text += std::to_string(id) + "\t" + std::string(textFieldName(field)) + "\t" +
                escaped(cp1252ToUtf8(kept->stored)) + "\t" + escaped(kept->full) + "\n";
        }
        if (const std::string logo = table.logoOf(id); !logo.empty())
            text += std::to_string(id) + "\t" + std::string(logoFieldName) + "\t\t" + escaped(logo) + "\n";
    }
    return text;
}

void restoreStationTexts(std::string_view text, StationTable& table)
{
    const auto lines = split(text, '\n');
    if (lines.empty() || lines.front() != firstLine)
        return;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto parts = split(lines[i], '\t');
        if (parts.size() != 4)
            continue;
        StationId id = 0;
        // The whole column must be a number: "7x" stops before the end and a value too large sets
        // error, and either one skips the line.
        const auto [end, error] = std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), id);
        const auto field = fieldNamed(parts[1]);
        const auto stored = unescaped(parts[2]);
        const auto full = unescaped(parts[3]);
        if (error != std::errc{} || end != parts[0].data() + parts[0].size() || !stored || !full)
            continue;
        const int index = table.indexOf(id);
        if (index == 0)
            continue;
        // Tested before field, because logo is not among the text fields and fieldNamed gives
        // nothing for it.
        if (parts[1] == logoFieldName && stored->empty()) {
            if (isLogoAddress(*full))
                table.setLogo(id, *full);
            continue;
        }
        if (!field)
            continue;
        const std::string bytes = utf8ToCp1252(*stored);
        // The full text is taken only if the record still holds the bytes it was kept for; a field
        // changed since then keeps its own text.
        if (bytes != fieldBytes(table.station(index), *field) || cp1252ToUtf8(bytes) != *stored)
            continue;
        table.keepText(id, *field, {bytes, *full});
    }
}
