#pragma once
#include "player/shell/layout.h"

// Keeping the main window on its screen. frame is the whole window, title bar and borders
// included; area is the screen's usable part. Both in screen pixels.

// The frame moved (not resized) so that all of it lies in the area. A frame larger than the area
// keeps its left edge and title bar on it.
TBounds keepwithin(const TBounds& frame, const TBounds& area);

// The frame's size cut back where it runs past the area's right or bottom edge, but never below
// the smallest size; the position stays.
TBounds clipwithin(const TBounds& frame, const TBounds& area, int smallestwidth, int smallestheight);
