/*
 * Looks up formats in the caller's table, by id or by the text of the stored number. Both ways
 * fall back to the first entry, so the table must not be empty, and the references returned point
 * into it.
 */
#include "recorder/logic/outputformats.h"

#include <algorithm>

std::size_t formatIndex(std::span<const OutputFormat> formats, TSaveAsType id)
{
    const auto found =
        std::find_if(formats.begin(), formats.end(), [id](const OutputFormat& format) { return format.id == id; });
    return found == formats.end() ? 0 : static_cast<std::size_t>(found - formats.begin());
}

const OutputFormat& formatOf(std::span<const OutputFormat> formats, TSaveAsType id)
{
    return formats[formatIndex(formats, id)];
}

std::string storedValueOf(TSaveAsType id)
{
    return std::to_string(static_cast<int>(id));
}

const OutputFormat& formatForStoredValue(std::span<const OutputFormat> formats, std::string_view stored)
{
    const auto found = std::find_if(formats.begin(), formats.end(), [stored](const OutputFormat& format) {
        // The comparison is by text, not by number, so "01" matches no format and gives the first
        // one.
        return storedValueOf(format.id) == stored;
    });
    return found == formats.end() ? formats.front() : *found;
}
