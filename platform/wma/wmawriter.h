#pragma once
#include "platform/wma/asfheader.h"
#include "recorder/logic/audiofilewriter.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

// A WMA (version 2) file in an ASF container through FFmpeg, at a constant bitrate in kbit/s, with
// the recording's tags in its content descriptions. Every packet goes to the disk as it is made,
// and after each write the header is brought up to the packets on the disk (their count and
// duration), so a cut file reports the length it holds.
class WmaWriter final : public IAudioFileWriter {
public:
    WmaWriter(const std::string& fileName, int kilobitsPerSecond, const RecordingTags& tags);
    ~WmaWriter() override;
    WmaWriter(const WmaWriter&) = delete;
    WmaWriter& operator=(const WmaWriter&) = delete;

    void write(const std::int16_t* samples, std::size_t frames) override;
    // ASF holds no chapters: a cue sheet of them goes beside the file when it is complete (the
    // file's name with ".cue" for its extension).
    void setChapters(const std::vector<RecordingChapter>& chapters) override { m_chapters = chapters; }
    void finish() override;

private:
    // Where the file stood after a codec packet went to the muxer, and where that packet's sound ends.
    struct Written {
        std::int64_t fileBytes;
        std::int64_t endFrame;
    };

    void encodeFrame(const std::int16_t* samples, int frames);
    void sendFrame(AVFrame* frame);
    // Makes the header tell the whole packets that are on the disk now.
    void updateHeader();
    void release();

    void writeCueSheet() const;

    std::string m_fileName;
    RecordingTags m_tags;
    std::vector<RecordingChapter> m_chapters;
    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_codec = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    SwrContext* m_resampler = nullptr;
    int m_frameSize = 0;
    std::int64_t m_nextPts = 0;
    std::vector<std::int16_t> m_pending;  // interleaved frames short of one codec frame
    int m_patcher = -1;  // a descriptor of the file for the header's updates
    std::optional<AsfLengthFields> m_lengthFields;
    std::deque<Written> m_written;
    std::uint64_t m_packetsTold = 0;
    bool m_created = false;
    bool m_headerWritten = false;
    bool m_finished = false;
};
