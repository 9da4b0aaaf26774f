#pragma once
#include "recorder/logic/outputformats.h"

#include <span>

// The recorder's output formats, with their encoder libraries.
std::span<const OutputFormat> recorderOutputFormats();
