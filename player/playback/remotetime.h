#pragma once
#include <string>

// The remote player's time display: a position in milliseconds as hours:minutes:seconds, each
// at least two digits, the seconds rounded to the nearest whole (halves to the even one).
// 3725500 gives "01:02:06"; 360000000 gives "100:00:00". Negative positions show as zero.
std::string formatremotetime(long long milliseconds);
