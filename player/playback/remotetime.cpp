/*
 * Formats a playing position, rounding to whole seconds before splitting them so that a carry
 * reaches the minutes and hours: 59600 gives 00:01:00.
 */
#include "player/playback/remotetime.h"

namespace {
std::string twodigits(long long value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

long long roundedseconds(long long milliseconds)
{
    if (milliseconds < 0)
        return 0;
    long long seconds = milliseconds / 1000;
    const long long rest = milliseconds % 1000;
    // An exact half rounds up only from an odd second: 2500 gives 2, 3500 gives 4.
    if (rest > 500 || (rest == 500 && seconds % 2 == 1))
        ++seconds;
    return seconds;
}
}

std::string formatremotetime(long long milliseconds)
{
    const long long seconds = roundedseconds(milliseconds);
    return twodigits(seconds / 3600) + ":" + twodigits(seconds % 3600 / 60) + ":" + twodigits(seconds % 60);
}
