#pragma once
#include <vector>

#include "audiokit/deaudiocontrolsource.h"
#include "audiokit/deoscilloscopegeometry.h"

// The oscilloscope's settings and what it draws from a control source's latest buffer.
class TdeOscilloscopeModel {
public:
    TOscilloscopeLayout Layout = TOscilloscopeLayout::olTopBottom;
    TOscilloscopeOrientation Orientation = TOscilloscopeOrientation::ooHorizontal;
    int NumberOfPoints() const { return FNumberOfPoints; }
    // Raises "Invalid number of points." below 10 and keeps the old value.
    void SetNumberOfPoints(int value);

    struct TTrace {
        TdeChannel Channel;
        std::vector<TdePoint> Points;
    };
    // Nothing when there is no source or no samples yet.
    std::vector<TTrace> Traces(const TdeRect& client, const TdeAudioControlSource* source) const;

private:
    int FNumberOfPoints = 200;
};
