/*
 * Places windows by integer arithmetic on rectangles, changing a copy of the frame and returning
 * it.
 */
#include "common/windowplacement.h"

#include <algorithm>

Point centredOrigin(int screenWidth, int screenHeight, int windowWidth, int windowHeight)
{
    return {(screenWidth - windowWidth) / 2, (screenHeight - windowHeight) / 2};
}

Bounds keepWithin(const Bounds& frame, const Bounds& area)
{
    Bounds kept = frame;
    if (kept.right() > area.right())
        kept.left = area.right() - kept.width;
    if (kept.bottom() > area.bottom())
        kept.top = area.bottom() - kept.height;
    // Last, so the title bar wins over the bottom edge when the frame is taller than the area.
    kept.left = std::max(kept.left, area.left);
    // A frame 1200 high in an area from 0 to 1000 was moved to -200 above; this brings it back to
    // 0.
    kept.top = std::max(kept.top, area.top);
    return kept;
}

Bounds clipWithin(const Bounds& frame, const Bounds& area, int smallestWidth, int smallestHeight)
{
    Bounds clipped = frame;
    if (clipped.right() > area.right())
        clipped.width = std::max(smallestWidth, area.right() - clipped.left);
    if (clipped.bottom() > area.bottom())
        clipped.height = std::max(smallestHeight, area.bottom() - clipped.top);
    return clipped;
}
