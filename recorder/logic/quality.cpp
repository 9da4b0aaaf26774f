#include "recorder/logic/quality.h"

TEncoderQuality qualityfor(TQuality quality)
{
    switch (quality) {
    case TQuality::low: return {32, 32, 0, 0.2f};
    // Vorbis quality 0.5 is about 160 kbit/s, in line with the MP3 bitrate.
    case TQuality::high: return {160, 192, 0, 0.5f};
    case TQuality::excellent: break;
    }
    return {224, 224, 192000, 0.2f};
}
