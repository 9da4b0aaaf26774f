#pragma once
#include "recorder/logic/audiofilewriter.h"

#include <cstdint>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

// A WMA (version 2) file in an ASF container through FFmpeg, at a constant bitrate in kbit/s.
class TWmaWriter final : public IAudioFileWriter {
public:
    TWmaWriter(const std::string& filename, int kbitrate);
    ~TWmaWriter() override;
    void write(const std::int16_t* samples, std::size_t frames) override;
    void finish() override;

private:
    void encodeframe(const std::int16_t* samples, int frames);
    void sendframe(AVFrame* frame);
    void release();

    std::string Ffilename;
    AVFormatContext* Fformat = nullptr;
    AVCodecContext* Fcodec = nullptr;
    AVFrame* Fframe = nullptr;
    AVPacket* Fpacket = nullptr;
    SwrContext* Fresampler = nullptr;
    int Fframesize = 0;
    std::int64_t Fnextpts = 0;
    std::vector<std::int16_t> Fpending;  // interleaved frames short of one codec frame
    bool Fcreated = false;
    bool Fheaderwritten = false;
    bool Ffinished = false;
};
