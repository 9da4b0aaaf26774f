/*
 * Joins the oscilloscope's settings to the geometry functions: Traces asks channelplaces for the
 * rectangles and has channeltrace fill each from the matching channel's samples.
 */
#include "audiokit/deoscilloscopemodel.h"

#include "audiokit/deerrors.h"

void TdeOscilloscopeModel::SetNumberOfPoints(int value)
{
    // Checked before the assignment, so a refused value changes nothing; the minimum also keeps
    // channeltrace above the two points it needs.
    if (value < 10)
        throw EOscilloscopeError("Invalid number of points.");
    FNumberOfPoints = value;
}

std::vector<TdeOscilloscopeModel::TTrace> TdeOscilloscopeModel::Traces(const TdeRect& client,
                                                                       const TdeAudioControlSource* source) const
{
    std::vector<TTrace> traces;
    if (source == nullptr || source->AudioSamples() == 0)
        return traces;
    // Traces keep the order of the places, so a later one is drawn over an earlier one.
    for (const TdeChannelPlace& place : channelplaces(client, Layout)) {
        const std::int16_t* data =
            place.Channel == TdeChannel::chLeft ? source->AudioDataLeft() : source->AudioDataRight();
        traces.push_back(
            {place.Channel, channeltrace(data, source->AudioSamples(), place.Rect, FNumberOfPoints, Orientation)});
    }
    return traces;
}
