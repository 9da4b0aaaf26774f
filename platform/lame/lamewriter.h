#pragma once
#include "recorder/logic/audiofilewriter.h"

#include <cstdio>
#include <string>
#include <vector>

struct lame_global_struct;

// An MP3 file through LAME: constant bitrate, plain stereo, no bit reservoir, no VBR header, closed
// with a 128-byte ID3v1 tag that carries no fields.
class TLameWriter final : public IAudioFileWriter {
public:
    TLameWriter(const std::string& filename, int kbitrate);
    ~TLameWriter() override;
    void write(const std::int16_t* samples, std::size_t frames) override;
    void finish() override;

private:
    void put(const unsigned char* bytes, std::size_t count);

    std::string Ffilename;
    std::FILE* Ffile = nullptr;
    lame_global_struct* Flame = nullptr;
    std::vector<unsigned char> Fbuffer;
    bool Ffinished = false;
};

// The ID3v1 tag that closes every recording: "TAG", zero bytes, and 255 as the genre (none).
std::vector<unsigned char> emptyid3v1tag();
