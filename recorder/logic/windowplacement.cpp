/*
 * Computes window positions from plain numbers, one axis at a time, without touching a real
 * window.
 */
#include "recorder/logic/windowplacement.h"

#include <algorithm>

TWindowPoint centredposition(int screenwidth, int screenheight, int windowwidth, int windowheight)
{
    return {(screenwidth - windowwidth) / 2, (screenheight - windowheight) / 2};
}

namespace {
int keptwithin(int start, int length, int areastart, int arealength)
{
    // The lower bound is applied last, so it wins for an oversized window; start 1800, length 391
    // in 0 to 1920 gives 1529.
    return std::max(areastart, std::min(start, areastart + arealength - length));
}
}  // namespace

TWindowPoint keeponscreen(const TWindowRect& window, const TWindowRect& screen)
{
    return {keptwithin(window.left, window.width, screen.left, screen.width),
            keptwithin(window.top, window.height, screen.top, screen.height)};
}
