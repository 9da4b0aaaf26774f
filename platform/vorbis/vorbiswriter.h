#pragma once
#include "recorder/logic/audiofilewriter.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <cstdint>
#include <cstdio>
#include <string>

// An Ogg Vorbis file through libvorbisenc: driven by the Vorbis quality when the nominal
// bitrate is automatic (0), otherwise managed with that bitrate as nominal, minimum and maximum.
// The recording's tags are its Vorbis comments. A page goes to the disk at least every second of
// sound, so a cut file keeps all but the last second at most, with its length.
class VorbisWriter final : public IAudioFileWriter {
public:
    VorbisWriter(const std::string& fileName, float quality, int nominalBitrate, const RecordingTags& tags);
    ~VorbisWriter() override;
    VorbisWriter(const VorbisWriter&) = delete;
    VorbisWriter& operator=(const VorbisWriter&) = delete;

    void write(const std::int16_t* samples, std::size_t frames) override;
    void finish() override;

    // How much sound a page holds at most.
    static constexpr std::int64_t pageFrames = 48000;

private:
    void drain();
    void putPage(const ogg_page& page);
    void release();

    std::string m_fileName;
    std::FILE* m_file = nullptr;
    vorbis_info m_info{};
    vorbis_comment m_comment{};
    vorbis_dsp_state m_dsp{};
    vorbis_block m_block{};
    ogg_stream_state m_stream{};
    std::int64_t m_pageStart = 0;  // the sound position the page being filled starts at
    bool m_open = false;
    bool m_finished = false;
};
