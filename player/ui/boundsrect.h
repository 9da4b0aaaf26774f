#pragma once
#include "player/shell/layout.h"

#include <QRect>

// A place of the layout as a Qt rectangle.
inline QRect boundsrect(const Bounds& bounds)
{
    return {bounds.left, bounds.top, bounds.width, bounds.height};
}
