#pragma once
#include "recorder/logic/audiofilewriter.h"

#include <cstdio>
#include <string>
#include <vector>

struct lame_global_struct;

// An MP3 file through LAME: constant bitrate, plain stereo, no bit reservoir. It starts with an
// ID3v2.4 tag of the recording's tags and LAME's info frame, which the finished file carries with
// its frame count, encoder delay and padding so that decoders give exactly the frames written;
// it ends with a 128-byte ID3v1 tag that carries no fields. Each write reaches the disk. The ID3v2
// tag keeps room for the chapters, which the finished file carries in it.
class LameWriter final : public IAudioFileWriter {
public:
    LameWriter(const std::string& fileName, int kbitrate, const RecordingTags& tags);
    ~LameWriter() override;
    LameWriter(const LameWriter&) = delete;
    LameWriter& operator=(const LameWriter&) = delete;

    void write(const std::int16_t* samples, std::size_t frames) override;
    void setChapters(const std::vector<RecordingChapter>& chapters) override { m_chapters = chapters; }
    void finish() override;

    // The ID3v2 tag's size: room for the tags and some sixty chapters with titles of fifty
    // characters (a three-hour show of songs); beyond that, a last chapter says how many titles
    // are not listed.
    static constexpr std::size_t tagBytes = 8192;

private:
    void put(const unsigned char* bytes, std::size_t count);
    void writeInfoFrame();
    void writeChapters();

    std::string m_fileName;
    RecordingTags m_tags;
    std::vector<RecordingChapter> m_chapters;
    long long m_frames = 0;  // written
    std::FILE* m_file = nullptr;
    lame_global_struct* m_lame = nullptr;
    std::vector<unsigned char> m_buffer;
    long m_audioStart = 0;  // where the info frame stands, after the ID3v2 tag
    bool m_finished = false;
};
