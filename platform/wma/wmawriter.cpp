#include "platform/wma/wmawriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

constexpr int samplerate = 48000;

std::string errortext(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

void check(int code, const std::string& what)
{
    if (code < 0)
        throw std::runtime_error(what + ": " + errortext(code));
}

// A file that exists already is never overwritten.
void createexclusively(const std::string& filename)
{
    const int descriptor = ::open(filename.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        throw std::runtime_error("Could not create \"" + filename + "\": " + std::strerror(errno));
    ::close(descriptor);
}

}  // namespace

TWmaWriter::TWmaWriter(const std::string& filename, int kbitrate) : Ffilename(filename)
{
    try {
        check(avformat_alloc_output_context2(&Fformat, nullptr, "asf", filename.c_str()),
              "Could not start the WMA encoder");
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_WMAV2);
        if (!codec)
            throw std::runtime_error("The WMA encoder is missing");
        Fcodec = avcodec_alloc_context3(codec);
        if (!Fcodec)
            throw std::runtime_error("Could not start the WMA encoder");
        Fcodec->sample_fmt = AV_SAMPLE_FMT_FLTP;
        Fcodec->sample_rate = samplerate;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        check(av_channel_layout_copy(&Fcodec->ch_layout, &stereo), "Could not start the WMA encoder");
        Fcodec->bit_rate = static_cast<std::int64_t>(kbitrate) * 1000;
        Fcodec->time_base = AVRational{1, samplerate};
        if (Fformat->oformat->flags & AVFMT_GLOBALHEADER)
            Fcodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        check(avcodec_open2(Fcodec, codec, nullptr),
              "Could not start the WMA encoder at " + std::to_string(kbitrate) + " kbit/s");
        Fframesize = Fcodec->frame_size;

        AVStream* stream = avformat_new_stream(Fformat, nullptr);
        if (!stream)
            throw std::runtime_error("Could not start the WMA encoder");
        stream->time_base = Fcodec->time_base;
        check(avcodec_parameters_from_context(stream->codecpar, Fcodec), "Could not start the WMA encoder");

        check(swr_alloc_set_opts2(&Fresampler, &Fcodec->ch_layout, AV_SAMPLE_FMT_FLTP, samplerate, &stereo,
                                  AV_SAMPLE_FMT_S16, samplerate, 0, nullptr),
              "Could not start the WMA encoder");
        check(swr_init(Fresampler), "Could not start the WMA encoder");

        Fframe = av_frame_alloc();
        Fpacket = av_packet_alloc();
        if (!Fframe || !Fpacket)
            throw std::runtime_error("Could not start the WMA encoder");
        Fframe->format = AV_SAMPLE_FMT_FLTP;
        Fframe->sample_rate = samplerate;
        Fframe->nb_samples = Fframesize;
        check(av_channel_layout_copy(&Fframe->ch_layout, &stereo), "Could not start the WMA encoder");
        check(av_frame_get_buffer(Fframe, 0), "Could not start the WMA encoder");

        createexclusively(filename);
        Fcreated = true;
        check(avio_open(&Fformat->pb, filename.c_str(), AVIO_FLAG_WRITE), "Could not create \"" + filename + "\"");
        // Every packet goes to the disk as it is made, so a killed recorder or a full disk loses
        // at most the packet being filled: the file reads without its trailer.
        Fformat->flags |= AVFMT_FLAG_FLUSH_PACKETS;
        check(avformat_write_header(Fformat, nullptr), "Could not write \"" + filename + "\"");
        avio_flush(Fformat->pb);
        Fheaderwritten = true;
    } catch (...) {
        release();
        if (Fcreated)
            std::remove(filename.c_str());  // it holds no sound
        throw;
    }
}

TWmaWriter::~TWmaWriter()
{
    try {
        finish();
    } catch (const std::exception&) {}
    release();
}

void TWmaWriter::sendframe(AVFrame* frame)
{
    check(avcodec_send_frame(Fcodec, frame), "The WMA encoder failed");
    for (;;) {
        const int status = avcodec_receive_packet(Fcodec, Fpacket);
        if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
            return;
        check(status, "The WMA encoder failed");
        av_packet_rescale_ts(Fpacket, Fcodec->time_base, Fformat->streams[0]->time_base);
        Fpacket->stream_index = 0;
        const int written = av_interleaved_write_frame(Fformat, Fpacket);
        check(written, "Could not write \"" + Ffilename + "\"");
        if (Fformat->pb->error < 0)
            check(Fformat->pb->error, "Could not write \"" + Ffilename + "\"");
    }
}

void TWmaWriter::encodeframe(const std::int16_t* samples, int frames)
{
    check(av_frame_make_writable(Fframe), "The WMA encoder failed");
    const auto* in = reinterpret_cast<const std::uint8_t*>(samples);
    const int converted = swr_convert(Fresampler, Fframe->data, Fframesize, &in, frames);
    check(converted, "The WMA encoder failed");
    // The codec takes whole frames only: a short last frame is filled up with silence.
    for (int channel = 0; channel < 2; ++channel) {
        auto* plane = reinterpret_cast<float*>(Fframe->data[channel]);
        for (int i = converted; i < Fframesize; ++i)
            plane[i] = 0.0f;
    }
    Fframe->pts = Fnextpts;
    Fnextpts += Fframesize;
    sendframe(Fframe);
}

void TWmaWriter::write(const std::int16_t* samples, std::size_t frames)
{
    Fpending.insert(Fpending.end(), samples, samples + frames * 2);
    const std::size_t whole = static_cast<std::size_t>(Fframesize) * 2;
    while (Fpending.size() >= whole) {
        // Taken off first, so a frame that fails is not encoded again by finish.
        const std::vector<std::int16_t> frame(Fpending.begin(), Fpending.begin() + static_cast<std::ptrdiff_t>(whole));
        Fpending.erase(Fpending.begin(), Fpending.begin() + static_cast<std::ptrdiff_t>(whole));
        encodeframe(frame.data(), Fframesize);
    }
}

void TWmaWriter::finish()
{
    if (Ffinished || !Fheaderwritten)
        return;
    Ffinished = true;
    std::string failure;
    try {
        if (!Fpending.empty())
            encodeframe(Fpending.data(), static_cast<int>(Fpending.size() / 2));
        Fpending.clear();
        // The codec's frames overlap: the sound of the last one is complete only with a frame
        // after it, and the codec keeps none back to flush.
        if (Fnextpts > 0)
            encodeframe(nullptr, 0);
        sendframe(nullptr);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // The trailer makes the file complete even when the last frames could not be written.
    const int trailer = av_write_trailer(Fformat);
    const int closed = avio_closep(&Fformat->pb);
    if (failure.empty() && (trailer < 0 || closed < 0))
        failure = "Could not write \"" + Ffilename + "\": " + errortext(trailer < 0 ? trailer : closed);
    release();
    if (!failure.empty())
        throw std::runtime_error(failure);
}

void TWmaWriter::release()
{
    swr_free(&Fresampler);
    av_packet_free(&Fpacket);
    av_frame_free(&Fframe);
    avcodec_free_context(&Fcodec);
    if (Fformat) {
        if (Fformat->pb)
            avio_closep(&Fformat->pb);
        avformat_free_context(Fformat);
        Fformat = nullptr;
    }
}
