#pragma once
#include "recorder/logic/audiofilewriter.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <cstdio>
#include <string>

// An Ogg Vorbis file through libvorbisenc: driven by the Vorbis quality when the nominal
// bitrate is automatic (0), otherwise managed with that bitrate as nominal, minimum and maximum.
class TVorbisWriter final : public IAudioFileWriter {
public:
    TVorbisWriter(const std::string& filename, float quality, int nominalbitrate);
    ~TVorbisWriter() override;
    void write(const std::int16_t* samples, std::size_t frames) override;
    void finish() override;

private:
    void drain();
    void putpage(const ogg_page& page);
    void release();

    std::string Ffilename;
    std::FILE* Ffile = nullptr;
    vorbis_info Finfo{};
    vorbis_comment Fcomment{};
    vorbis_dsp_state Fdsp{};
    vorbis_block Fblock{};
    ogg_stream_state Fstream{};
    bool Fopen = false;
    bool Ffinished = false;
};
