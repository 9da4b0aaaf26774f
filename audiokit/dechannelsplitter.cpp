/*
 * Separates interleaved stereo samples into one array per channel and finds both peaks in the same
 * pass. Split overwrites the results of the previous call, so pointers and counts must be read
 * again after it.
 */
#include "audiokit/dechannelsplitter.h"

#include <algorithm>
#include <bit>
#include <cstring>

std::int16_t samplemagnitude(std::int16_t sample)
{
    // m is 0 or -1, and adding then xoring it negates without a branch: -5 becomes -6, and -6 ^ -1
    // is 5.
    const std::int16_t m = sample < 0 ? -1 : 0;
    return static_cast<std::int16_t>(static_cast<std::int16_t>(sample + m) ^ m);
}

namespace {
// A little-endian sample, read as the machine holds it.
std::int16_t samplefrom(const std::uint8_t* at)
{
    static_assert(std::endian::native == std::endian::little);
    std::int16_t sample = 0;
    std::memcpy(&sample, at, sizeof sample);
    return sample;
}
}  // namespace

void TdeChannelSplitter::Split(const std::uint8_t* data, std::int32_t size)
{
    // A frame is two 2-byte samples, so 10 bytes give 2 frames and the last 2 bytes are ignored.
    const std::int32_t frames = size < 4 ? 0 : size / 4;
    FAudioSamples = frames;
    // After a shorter buffer the tail still holds older samples, so readers must stop at
    // AudioSamples().
    if (frames > FMaximumSamples) {
        FMaximumSamples = frames;
        FLeft.assign(static_cast<std::size_t>(frames), 0);
        FRight.assign(static_cast<std::size_t>(frames), 0);
    }
    // Straight loops without branches, which the compiler turns into vector code.
    std::int16_t peakleft = 0, peakright = 0;
    for (std::int32_t k = 0; k < frames; ++k) {
        const std::int16_t left = samplefrom(data + 4 * k);
        const std::int16_t right = samplefrom(data + 4 * k + 2);
        FLeft[static_cast<std::size_t>(k)] = left;
        FRight[static_cast<std::size_t>(k)] = right;
        peakleft = std::max(peakleft, samplemagnitude(left));
        peakright = std::max(peakright, samplemagnitude(right));
    }
    FPeakLeft = static_cast<std::uint16_t>(peakleft);
    FPeakRight = static_cast<std::uint16_t>(peakright);
}
