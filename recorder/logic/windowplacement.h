#pragma once

struct TWindowPoint {
    int left = 0;
    int top = 0;
    bool operator==(const TWindowPoint&) const = default;
};

// The position that centres a window of the given outer size on the screen.
TWindowPoint centredposition(int screenwidth, int screenheight, int windowwidth, int windowheight);

// Pulls a moved window back when it went too far right or down; left and up are left alone.
TWindowPoint keeponscreen(TWindowPoint position, int screenwidth, int screenheight);
