#pragma once

// A rectangle in pixels: a window's frame, a screen's usable area, a control's place.
struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool operator==(const Bounds&) const = default;
};

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// Where both programs put their windows on the screen. A frame is the whole window, title bar and
// borders included; an area is the screen's usable part. Both in screen pixels.

// The top-left corner that centres a window on the screen, halves rounded toward zero.
Point centredOrigin(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

// The frame moved (not resized), as little as possible, so that all of it lies in the area. A
// frame larger than the area keeps its left edge and title bar on it.
Bounds keepWithin(const Bounds& frame, const Bounds& area);

// The frame's size cut back where it runs past the area's right or bottom edge, but never below
// the smallest size; the position stays.
Bounds clipWithin(const Bounds& frame, const Bounds& area, int smallestWidth, int smallestHeight);
