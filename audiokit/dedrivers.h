#pragma once
#include "audiokit/deconversiondriver.h"
#include "audiokit/deformatchooser.h"
#include "audiokit/dewaveindriver.h"

// The system services the kit runs on, installed once by the program (or a test). Until one is
// installed the kit sees a layer without drivers or devices. Installing nullptr uninstalls.
IdeConversionDriver& conversiondriver();
void installconversiondriver(IdeConversionDriver* driver);
IdeWaveInDriver& waveindriver();
void installwaveindriver(IdeWaveInDriver* driver);
IdeFormatChooser& formatchooser();
void installformatchooser(IdeFormatChooser* chooser);
