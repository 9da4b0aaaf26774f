#pragma once
#include "recorder/logic/audiofilewriter.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// An Ogg Vorbis file through libvorbisenc: driven by the Vorbis quality when the nominal
// bitrate is automatic (0), otherwise managed with that bitrate as nominal, minimum and maximum.
// The recording's tags are its Vorbis comments. A page goes to the disk at least every second of
// sound, so a cut file keeps all but the last second at most, with its length. The comments stand
// on a page of their own, padded after their end to a fixed size, so that the finished file can
// carry the chapters among them (CHAPTERnnn, CHAPTERnnnNAME) without moving the sound.
class VorbisWriter final : public IAudioFileWriter {
public:
    VorbisWriter(const std::string& fileName, float quality, int nominalBitrate, const RecordingTags& tags);
    ~VorbisWriter() override;
    VorbisWriter(const VorbisWriter&) = delete;
    VorbisWriter& operator=(const VorbisWriter&) = delete;

    void write(const std::int16_t* samples, std::size_t frames) override;
    void setChapters(const std::vector<RecordingChapter>& chapters) override { m_chapters = chapters; }
    void finish() override;

    // The comment packet's size: room for the tags and some sixty chapters with titles of fifty
    // characters (a three-hour show of songs); beyond that, a last chapter says how many titles
    // are not listed.
    static constexpr std::size_t commentBytes = 8192;

    // How much sound a page holds at most.
    static constexpr std::int64_t pageFrames = 48000;

private:
    void drain();
    void putPage(const ogg_page& page);
    void release();
    // The comment packet of the tags and the given chapters, padded to commentBytes; empty when
    // it does not fit.
    std::vector<unsigned char> commentPacket(const std::vector<RecordingChapter>& chapters) const;
    void writeChapters();

    std::string m_fileName;
    RecordingTags m_tags;
    std::vector<RecordingChapter> m_chapters;
    std::int64_t m_frames = 0;  // written
    long m_commentPageAt = 0;  // where the comment page stands in the file
    std::vector<unsigned char> m_commentPageHeader;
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
