#pragma once
#include "common/settingsstore.h"

#include <optional>
#include <span>
#include <string>

// An output format; its number is what the settings store (see outputformats.h).
enum class TSaveAsType { mp3 = 0, wma = 1, ogg = 2 };
enum class TQuality { low = 0, high = 1, excellent = 2 };

// The recorder's stored choices, as the window holds them.
struct TRecorderSettings {
    TSaveAsType saveastype = TSaveAsType::mp3;
    TQuality quality = TQuality::high;
    std::string devicename;
    std::optional<int> left;  // unset: the centred position stays
    std::optional<int> top;
};

struct OutputFormat;

// Reads the stored values over the given defaults; a missing key changes nothing. The stored
// SaveAsType is read through the table of output formats: a value it does not know is MP3.
void readsettings(const ISettingsStore& store, TRecorderSettings& settings, std::span<const OutputFormat> formats);

// Writes Left, Top, InputDeviceName, SaveAsType and Quality in that order.
void writesettings(ISettingsStore& store, const TRecorderSettings& settings);
