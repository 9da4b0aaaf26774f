#pragma once
#include "recorder/logic/recorderports.h"
#include "recorder/logic/recordersettings.h"

// The quality table: what each Quality button gives the three encoders.
TEncoderQuality qualityfor(TQuality quality);

// The Vorbis quality the OGG encoder uses when its nominal bitrate is automatic.
inline constexpr float oggcompression = 0.2f;
