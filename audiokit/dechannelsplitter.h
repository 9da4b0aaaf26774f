#pragma once
#include <cstdint>
#include <vector>

// Splits 16-bit stereo PCM into a left and a right array and measures each channel's peak.
// The arrays only grow, to the largest buffer seen.
class TdeChannelSplitter {
public:
    void Split(const std::uint8_t* data, std::int32_t size);

    std::int32_t AudioSamples() const { return FAudioSamples; }
    std::int32_t MaximumSamples() const { return FMaximumSamples; }
    const std::int16_t* AudioDataLeft() const { return FLeft.empty() ? nullptr : FLeft.data(); }
    const std::int16_t* AudioDataRight() const { return FRight.empty() ? nullptr : FRight.data(); }
    std::uint16_t AudioPeakLeft() const { return FPeakLeft; }
    std::uint16_t AudioPeakRight() const { return FPeakRight; }

private:
    std::int32_t FAudioSamples = 0;
    std::int32_t FMaximumSamples = 0;
    std::vector<std::int16_t> FLeft, FRight;
    std::uint16_t FPeakLeft = 0, FPeakRight = 0;
};

// The magnitude of a sample in 16-bit arithmetic: that of -32768 is -32768 itself.
std::int16_t samplemagnitude(std::int16_t sample);
