/*
 * Builds the table that ties each output format to its button, its three quality settings and the
 * encoder that writes it. The span points into a static array made on the first call, so it stays
 * valid after the function returns.
 */
#include "recorder/outputformats.h"

#include "platform/lame/lamewriter.h"
#include "platform/vorbis/vorbiswriter.h"
#include "platform/wma/wmawriter.h"

std::span<const OutputFormat> recorderOutputFormats()
{
    // The order of the Save as buttons; the first is also what an unknown stored value gives.
    static const std::array<OutputFormat, 3> formats{{
        {TSaveAsType::mp3,
         "mp3",
         "MP3",
         "mp3rb",
         9,
         49,
         {{{32, 0}, {160, 0}, {224, 0}}},
         [](const std::string& fileName, const EncoderQuality& quality,
            const RecordingTags& tags) -> std::unique_ptr<IAudioFileWriter> {
             return std::make_unique<LameWriter>(fileName, quality.bitrate, tags);
         }},
        {TSaveAsType::wma,
         "wma",
         "WMA",
         "wmarb",
         62,
         54,
         {{{32, 0}, {192, 0}, {224, 0}}},
         [](const std::string& fileName, const EncoderQuality& quality,
            const RecordingTags& tags) -> std::unique_ptr<IAudioFileWriter> {
             return std::make_unique<WmaWriter>(fileName, quality.bitrate, tags);
         }},
        // Vorbis quality 0.5 is about 160 kbit/s, in line with the MP3 bitrate.
        {TSaveAsType::ogg,
         "ogg",
         "OGG",
         "oggrb",
         120,
         51,
         {{{0, 0.2f}, {0, 0.5f}, {192000, 0.2f}}},
         [](const std::string& fileName, const EncoderQuality& quality,
            const RecordingTags& tags) -> std::unique_ptr<IAudioFileWriter> {
             // Vorbis takes both numbers. The first two settings have bitrate 0 and differ in
             // quality, 0.2 and 0.5; the third goes back to 0.2 with bitrate 192000, a scale
             // unlike the 32 to 224 of the other formats.
             return std::make_unique<VorbisWriter>(fileName, quality.vorbisQuality, quality.bitrate, tags);
         }},
    }};
    return formats;
}
