/*
 * Turns 16-bit samples and a client rectangle into integer points that a painter can join up.
 * channelplaces decides which rectangle each channel gets, and channeltrace then walks the samples
 * for one such rectangle, asking samplelevel how far each lies from the middle. Fractional
 * positions go through roundhalfeven, so halves land the same way whatever rounding mode the
 * thread is in.
 */
#include "audiokit/deoscilloscopegeometry.h"

#include <cfenv>
#include <cmath>

long roundhalfeven(long double value)
{
    // lrint obeys the current rounding mode, so nearest is set for this one call and the caller's
    // mode put back. 2.5 gives 2, 3.5 gives 4.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long result = std::lrint(value);
    std::fesetround(mode);
    return result;
}

int levelbarposition(std::uint16_t peak)
{
    // A peak of 16384 gives 50; 32767 gives 99.997, which rounds to 100.
    return static_cast<int>(roundhalfeven(static_cast<long double>(peak) / 32768.0L * 100.0L));
}

std::vector<TdeChannelPlace> channelplaces(const TdeRect& client, TOscilloscopeLayout layout)
{
    // Integer halves: a client of 80 by 41 at 0,0 gives hw 40 and hh 20, so olTopBottom gets 20
    // rows above and 21 below.
    const int hw = (client.Right - client.Left) / 2;
    const int hh = (client.Bottom - client.Top) / 2;
    switch (layout) {
    case TOscilloscopeLayout::olLeftRight:
        return {{TdeChannel::chLeft, {client.Left, client.Top, hw, client.Bottom}},
                {TdeChannel::chRight, {hw, client.Top, client.Right, client.Bottom}}};
    case TOscilloscopeLayout::olTopBottom:
        return {{TdeChannel::chLeft, {client.Left, client.Top, client.Right, hh}},
                {TdeChannel::chRight, {client.Left, hh, client.Right, client.Bottom}}};
    case TOscilloscopeLayout::olLeftChannel: return {{TdeChannel::chLeft, client}};
    case TOscilloscopeLayout::olRightChannel: return {{TdeChannel::chRight, client}};
    case TOscilloscopeLayout::olOverlay: return {{TdeChannel::chLeft, client}, {TdeChannel::chRight, client}};
    }
    return {};
}

int samplelevel(std::int16_t sample, int mid, int half)
{
    // With mid 20 and half 20, -32768 gives 0, 0 gives 20 and 16384 gives 30.
    const long product = static_cast<long>(sample) * half;
    return mid + static_cast<int>(roundhalfeven(static_cast<long double>(product) / 32768.0L));
}

std::vector<TdePoint> channeltrace(const std::int16_t* data, std::int32_t samples, const TdeRect& rect,
                                   int numberofpoints, TOscilloscopeOrientation orientation)
{
    std::vector<TdePoint> points;
    // data[0] needs a sample, and a single point would make the spacing divide by zero.
    if (samples <= 0 || numberofpoints < 2)
        return points;
    points.reserve(static_cast<std::size_t>(numberofpoints));
    // 1000 samples on 200 points step by 5 and show samples 0, 5 up to 995; 4 samples on 8 points
    // step by 0.5 and show each sample twice.
    const long double step = static_cast<long double>(samples) / numberofpoints;
    const bool horizontal = orientation == TOscilloscopeOrientation::ooHorizontal;
    const int half = horizontal ? (rect.Bottom - rect.Top) / 2 : (rect.Right - rect.Left) / 2;
    const int mid = (horizontal ? rect.Top : rect.Left) + half;
    const int start = horizontal ? rect.Left : rect.Top;
    // Dividing by one less than the point count puts the first and last points on the two edges:
    // 80 pixels and 5 points give 0, 20, 40, 60, 80.
    const long double spacing =
        static_cast<long double>(horizontal ? rect.Right - rect.Left : rect.Bottom - rect.Top) / (numberofpoints - 1);
    auto pointat = [&](int along, std::int16_t sample) {
        const int level = samplelevel(sample, mid, half);
        return horizontal ? TdePoint{along, level} : TdePoint{level, along};
    };
    points.push_back(pointat(start, data[0]));
    long double position = start + spacing;
    long double p = step;
    for (int k = 1; k < numberofpoints; ++k) {
        // Repeated addition can only drift upwards by rounding; never read past the last sample.
        const auto index = std::min(static_cast<std::int32_t>(p), samples - 1);
        points.push_back(pointat(static_cast<int>(roundhalfeven(position)), data[index]));
        position += spacing;
        p += step;
    }
    return points;
}
