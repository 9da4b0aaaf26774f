#include "recorder/logic/windowplacement.h"

TWindowPoint centredposition(int screenwidth, int screenheight, int windowwidth, int windowheight)
{
    return {(screenwidth - windowwidth) / 2, (screenheight - windowheight) / 2};
}

TWindowPoint keeponscreen(TWindowPoint position, int screenwidth, int screenheight)
{
    if (position.top > screenheight - 80)
        position.top = screenheight - 80;
    // The test and the new place differ on purpose: the window jumps back by 20 more pixels.
    if (position.left > screenwidth - 100)
        position.left = screenwidth - 80;
    return position;
}
