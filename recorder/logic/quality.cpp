#include "recorder/logic/quality.h"

TEncoderQuality qualityfor(TQuality quality)
{
    switch (quality) {
    case TQuality::low: return {32, 32, 0};
    case TQuality::high: return {160, 192, 0};
    case TQuality::excellent: break;
    }
    return {224, 224, 192000};
}
