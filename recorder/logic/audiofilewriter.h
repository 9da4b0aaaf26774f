#pragma once
#include "recorder/logic/recorderports.h"
#include "recorder/logic/recordingchapters.h"
#include "recorder/logic/recordingtags.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One recording file being written by an encoder library: 48000 Hz, 16-bit stereo in.
// Every operation throws std::runtime_error with a readable text when it fails; a writer that is
// destroyed unfinished completes its file as far as it can. What was written is on the disk at
// least once per second of sound, readable with its length, so a killed program or a full disk
// leaves a file that plays what it holds.
class IAudioFileWriter {
public:
    virtual ~IAudioFileWriter() = default;
    // Encodes interleaved stereo frames.
    virtual void write(const std::int16_t* samples, std::size_t frames) = 0;
    // The chapters the finished file carries, in order, each within the frames written; told
    // before finish.
    virtual void setChapters(const std::vector<RecordingChapter>& chapters) = 0;
    // Encodes what is left and closes the file so that it is complete and decodes to exactly the
    // frames written.
    virtual void finish() = 0;
};

// Makes the writer of one output format for a file, carrying the tags given. Throws as a writer
// does; an existing file is never overwritten.
using AudioFileWriterFactory =
    std::function<std::unique_ptr<IAudioFileWriter>(const std::string& fileName, const EncoderQuality& quality,
                                                    const RecordingTags& tags)>;
