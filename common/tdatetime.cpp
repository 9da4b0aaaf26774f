/*
 * Converts between a calendar time and a day count whose fraction is the time of day. Both
 * directions treat the fraction as a distance from midnight without a sign, so they agree before
 * the epoch as well.
 */
#include "common/tdatetime.h"

#include <chrono>
#include <cmath>

namespace {
using namespace std::chrono;
constexpr sys_days epoch = sys_days{year{1899} / December / 30};
}

double encodeDateTime(const CivilTime& time)
{
    // The month must be 1 to 12; std::chrono defines no day count for others.
    const sys_days date{year{time.year} / month{static_cast<unsigned>(time.month)} /
                        day{static_cast<unsigned>(time.day)}};
    const double days = static_cast<double>((date - epoch).count());
    const double fraction =
        ((time.hour * 60.0 + time.minute) * 60.0 + time.second + time.millisecond / 1000.0) / 86400.0;
    // Before the epoch the days count back but the fraction still counts forward from midnight:
    // -1.25 is 1899-12-29 06:00.
    return days >= 0 ? days + fraction : days - fraction;
}

CivilTime decodeDateTime(double datetime)
{
    const double whole = std::trunc(datetime);
    // For -1.25 the whole part is -1 and the fraction 0.25, giving 1899-12-29 06:00.
    const double fraction = std::fabs(datetime - whole);
    const year_month_day date{epoch + days{static_cast<long>(whole)}};
    auto ms = static_cast<long>(std::llround(fraction * 86400000.0));
    // Rounding can reach a full day, which would read as hour 24; the time stays at 23:59:59.999
    // of the same date.
    if (ms >= 86400000)
        ms = 86399999;
    CivilTime result;
    result.year = static_cast<int>(date.year());
    result.month = static_cast<int>(static_cast<unsigned>(date.month()));
    result.day = static_cast<int>(static_cast<unsigned>(date.day()));
    result.hour = static_cast<int>(ms / 3600000);
    result.minute = static_cast<int>(ms / 60000 % 60);
    result.second = static_cast<int>(ms / 1000 % 60);
    result.millisecond = static_cast<int>(ms % 1000);
    return result;
}
