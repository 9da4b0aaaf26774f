/*
 * Builds the texts that describe a recording inside its file, and cleans text from outside so that
 * a tag can hold it.
 */
#include "recorder/logic/recordingtags.h"

#include "common/text.h"

#include <cstdio>

RecordingTags makeRecordingTags(const std::string& station, const std::string& inputName, const CivilTime& start)
{
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", start.year, start.month, start.day);
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d", start.hour, start.minute);
    char seconds[8];
    std::snprintf(seconds, sizeof seconds, ":%02d", start.second);
    RecordingTags tags;
    // Without a station the input's name leads the title; with neither, the title is just the date
    // and time, with no space in front.
    const std::string& name = station.empty() ? inputName : station;
    tags.title = (name.empty() ? std::string() : name + " ") + date + " " + time;
    tags.artist = station;
    tags.album = station;
    tags.date = std::string(date) + "T" + time + seconds;
    tags.inputName = inputName;
    return tags;
}

std::string plainTagText(std::string_view text)
{
    std::string plain;
    for (const char c : text) {
        // Where char is signed, the bytes of a UTF-8 character from 0x80 up would be negative, and
        // the test against 0x20 would drop them.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n' || byte == '\r' || byte == '\t')
            plain += ' ';
        else if (byte >= 0x20 && byte != 0x7f)
            plain += c;
    }
    plain = trimmed(plain);
    if (plain.size() > longestTagText) {
        // With a two-byte character at 254 and 255, byte 255 is a continuation, so the cut moves
        // back to 254 and the whole character goes.
        std::size_t end = longestTagText;
        // Not inside a UTF-8 sequence: a continuation byte is 10xxxxxx.
        while (end > 0 && (static_cast<unsigned char>(plain[end]) & 0xC0) == 0x80)
            --end;
        plain.resize(end);
        plain = trimmed(plain);
    }
    return plain;
}
