#pragma once
#include "recorder/logic/recorderports.h"
#include "recorder/logic/recordersettings.h"

// The quality table: what each Quality button gives the three encoders.
TEncoderQuality qualityfor(TQuality quality);
