/*
 * Builds the names of recording files and the hh:mm:ss texts of spans given in days or in frames.
 * makefilename derives a name from the start moment, and uniquefilename numbers a name that is
 * taken, asking only the exists function it is handed. Nothing here creates or reserves a file.
 */
#include "recorder/logic/filenames.h"

#include "common/paths.h"
#include "common/tdatetime.h"
#include "recorder/logic/recorderports.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string twodigits(int number)
{
    std::string text = std::to_string(number);
    if (text.size() < 2)
        text.insert(0, "0");
    return text;
}

std::string makefilename(const std::string& folder, double startmoment, const std::string& extension)
{
    const CivilTime t = decodeDateTime(startmoment);
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d-%02d-%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    std::string text(stamp);
    std::replace(text.begin(), text.end(), '/', '-');
    return joinPath(folder, "Audio " + text + "." + extension);
}

std::string uniquefilename(const std::string& filename, const std::function<bool(const std::string&)>& exists)
{
    if (!exists(filename))
        return filename;
    const std::size_t slash = filename.find_last_of('/');
    const std::size_t dot = filename.find_last_of('.');
    // A dot before the last slash belongs to a folder: "/my.music/take" has no extension and
    // becomes "/my.music/take (2)".
    const bool hasextension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasextension ? filename.substr(0, dot) : filename;
    const std::string extension = hasextension ? filename.substr(dot) : std::string{};
    for (int number = 2;; ++number) {
        std::string candidate = stem + " (" + std::to_string(number) + ")" + extension;
        if (!exists(candidate))
            return candidate;
    }
}

std::string formatframes(long long frames)
{
    // 4800000 frames are 100 seconds, shown as 00:01:40; a begun second is not counted.
    const long long seconds = frames / framespersecond;
    return twodigits(static_cast<int>(seconds / 3600 % 24)) + ":" + twodigits(static_cast<int>(seconds / 60 % 60)) +
        ":" + twodigits(static_cast<int>(seconds % 60));
}

std::string formatelapsed(double elapsed)
{
    // A span of 1.5 days leaves 0.5, which is 43200000 ms and shows as 12:00:00. A negative span
    // shows like the positive one.
    const double fraction = std::fabs(elapsed - std::trunc(elapsed));
    auto ms = std::llround(fraction * 86400000.0);
    // Rounding can lift a fraction just below one to a full day, which would show as 24:00:00.
    if (ms >= 86400000)
        ms = 86399999;
    const int hours = static_cast<int>(ms / 3600000);
    const int minutes = static_cast<int>(ms / 60000 % 60);
    const int seconds = static_cast<int>(ms / 1000 % 60);
    return twodigits(hours) + ":" + twodigits(minutes) + ":" + twodigits(seconds);
}

long long elapsedseconds(double elapsed)
{
    return static_cast<long long>(std::trunc(elapsed * 86400.0));
}
