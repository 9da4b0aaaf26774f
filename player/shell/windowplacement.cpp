#include "player/shell/windowplacement.h"

#include <algorithm>

TBounds keepwithin(const TBounds& frame, const TBounds& area)
{
    TBounds kept = frame;
    if (kept.right() > area.right())
        kept.left = area.right() - kept.width;
    if (kept.bottom() > area.bottom())
        kept.top = area.bottom() - kept.height;
    // Last, so the title bar wins over the bottom edge when the frame is taller than the area.
    kept.left = std::max(kept.left, area.left);
    kept.top = std::max(kept.top, area.top);
    return kept;
}

TBounds clipwithin(const TBounds& frame, const TBounds& area, int smallestwidth, int smallestheight)
{
    TBounds clipped = frame;
    if (clipped.right() > area.right())
        clipped.width = std::max(smallestwidth, area.right() - clipped.left);
    if (clipped.bottom() > area.bottom())
        clipped.height = std::max(smallestheight, area.bottom() - clipped.top);
    return clipped;
}
