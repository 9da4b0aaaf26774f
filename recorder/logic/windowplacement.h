#pragma once

struct TWindowPoint {
    int left = 0;
    int top = 0;
    bool operator==(const TWindowPoint&) const = default;
};

struct TWindowRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The position that centres a window of the given outer size on the screen.
TWindowPoint centredposition(int screenwidth, int screenheight, int windowwidth, int windowheight);

// Where the outer window (title bar included) lies wholly on the screen area, moved as little as
// possible; a window larger than the area keeps its top left corner on it.
TWindowPoint keeponscreen(const TWindowRect& window, const TWindowRect& screen);
