#pragma once
#include <cstdint>
#include <vector>

enum class TOscilloscopeLayout { olLeftRight, olTopBottom, olLeftChannel, olRightChannel, olOverlay };
enum class TOscilloscopeOrientation { ooHorizontal, ooVertical };
enum class TdeChannel { chLeft, chRight };

struct TdeRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TdeRect&) const = default;
};
struct TdePoint {
    int X = 0, Y = 0;
    bool operator==(const TdePoint&) const = default;
};

// Where each channel is drawn in a client rectangle, in drawing order.
struct TdeChannelPlace {
    TdeChannel Channel;
    TdeRect Rect;
};
std::vector<TdeChannelPlace> channelplaces(const TdeRect& client, TOscilloscopeLayout layout);

// The level of a sample across half the trace's width: mid + round(sample * half / 32768).
int samplelevel(std::int16_t sample, int mid, int half);

// The trace of one channel: exactly numberofpoints points, the first one the pen's start.
// Point k shows sample trunc(k * samples / points), both advanced by repeated addition.
std::vector<TdePoint> channeltrace(const std::int16_t* data, std::int32_t samples, const TdeRect& rect,
                                   int numberofpoints, TOscilloscopeOrientation orientation);

// Round to the nearest integer, halves to the even neighbour.
long roundhalfeven(long double value);

// The position of a level bar (0..100) for a channel peak (0..32767, full scale 32768).
int levelbarposition(std::uint16_t peak);
