#pragma once
#include "recorder/logic/audiofilewriter.h"
#include "recorder/logic/recorderports.h"
#include "recorder/logic/recordersettings.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

// One output format: its Save as button and the files it makes. The program's formats are one
// table (see recorder/outputformats.h), in the order of the buttons.
struct OutputFormat {
    TSaveAsType id;  // its number is the stored SaveAsType value
    std::string_view extension;  // of the file names, without the dot
    std::string_view label;  // the Save as button's text
    std::string_view buttonName;  // the button's object name
    int buttonLeft = 0;  // the button's place in the Save as box
    int buttonWidth = 0;
    std::array<EncoderQuality, 3> qualities;  // by TQuality
    AudioFileWriterFactory makeWriter;
};

// The format of that id; the first format when the table has none of it.
const OutputFormat& formatOf(std::span<const OutputFormat> formats, TSaveAsType id);

// Where the format of that id is in the table (its encoder's place); 0 when the table has none.
std::size_t formatIndex(std::span<const OutputFormat> formats, TSaveAsType id);

// The format a stored SaveAsType value names; the first format (MP3) for any other text.
const OutputFormat& formatForStoredValue(std::span<const OutputFormat> formats, std::string_view stored);

// The value the settings store for the format of that id.
std::string storedValueOf(TSaveAsType id);
