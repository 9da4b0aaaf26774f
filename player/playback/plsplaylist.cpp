#include "player/playback/plsplaylist.h"

#include "common/text.h"

std::optional<std::string> plsfirstentry(std::string_view playlisttext)
{
    const auto found = asciiUpperCase(playlisttext).find("FILE1");
    if (found == std::string::npos)
        return std::nullopt;
    std::string entry = trimmed(playlisttext.substr(found + 5));
    if (!entry.empty() && entry.front() == '=')
        entry.erase(0, 1);
    entry = trimmed(entry);
    if (entry.empty())
        return std::nullopt;
    const auto linebreak = entry.find_first_of("\r\n");
    if (linebreak != std::string::npos)
        entry.erase(linebreak);
    return entry;
}
