#include "platform/wma/wmawriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

constexpr int sampleRate = 48000;

std::string errorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

void check(int code, const std::string& what)
{
    if (code < 0)
        throw std::runtime_error(what + ": " + errorText(code));
}

// A file that exists already is never overwritten.
void createExclusively(const std::string& fileName)
{
    const int descriptor = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        throw std::runtime_error("Could not create \"" + fileName + "\": " + std::strerror(errno));
    ::close(descriptor);
}

// The codec's bitrate and the muxer's packet size that give a file of the asked rate: the muxer
// puts whole codec frames into packets of its size, each frame behind a payload header, and pads
// the rest of each packet. Packets holding a whole number of frames waste nothing.
struct PacketFit {
    std::int64_t codecBitrate;
    int packetSize;
};

PacketFit fitPackets(int kilobitsPerSecond, int frameLength)
{
    constexpr int payloadHeader = 17;  // stream, object number, offset, replicated data and length
    constexpr int packetHeader = 12;  // the packet's parsing information with its payload count
    constexpr int defaultPacket = 3200;
    const double frameBytes = kilobitsPerSecond * 1000.0 * frameLength / (8.0 * sampleRate);
    const int frames = std::max(1, static_cast<int>(defaultPacket / frameBytes));
    const int blockAlign = std::max(1, static_cast<int>(frameBytes - payloadHeader - double(packetHeader) / frames));
    // The encoder takes its block from the bitrate, rounded down: the smallest bitrate giving it.
    const std::int64_t bitrate =
        (static_cast<std::int64_t>(blockAlign) * 8 * sampleRate + frameLength - 1) / frameLength;
    return {bitrate, frames * (blockAlign + payloadHeader) + packetHeader};
}

void setTag(AVDictionary** metadata, const char* key, const std::string& value)
{
    if (!value.empty())
        av_dict_set(metadata, key, value.c_str(), 0);
}

}  // namespace

WmaWriter::WmaWriter(const std::string& fileName, int kilobitsPerSecond, const RecordingTags& tags)
    : m_fileName(fileName), m_tags(tags)
{
    try {
        check(avformat_alloc_output_context2(&m_format, nullptr, "asf", fileName.c_str()),
              "Could not start the WMA encoder");
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_WMAV2);
        if (!codec)
            throw std::runtime_error("The WMA encoder is missing");
        m_codec = avcodec_alloc_context3(codec);
        if (!m_codec)
            throw std::runtime_error("Could not start the WMA encoder");
        m_codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
        m_codec->sample_rate = sampleRate;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        check(av_channel_layout_copy(&m_codec->ch_layout, &stereo), "Could not start the WMA encoder");
        // Version 2 at 48000 Hz codes frames of 2048 samples.
        const PacketFit fit = fitPackets(kilobitsPerSecond, 2048);
        m_codec->bit_rate = fit.codecBitrate;
        m_codec->time_base = AVRational{1, sampleRate};
        if (m_format->oformat->flags & AVFMT_GLOBALHEADER)
            m_codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        check(avcodec_open2(m_codec, codec, nullptr),
              "Could not start the WMA encoder at " + std::to_string(kilobitsPerSecond) + " kbit/s");
        m_frameSize = m_codec->frame_size;

        AVStream* stream = avformat_new_stream(m_format, nullptr);
        if (!stream)
            throw std::runtime_error("Could not start the WMA encoder");
        stream->time_base = m_codec->time_base;
        check(avcodec_parameters_from_context(stream->codecpar, m_codec), "Could not start the WMA encoder");

        setTag(&m_format->metadata, "title", tags.title);
        setTag(&m_format->metadata, "artist", tags.artist);
        setTag(&m_format->metadata, "album", tags.album);
        setTag(&m_format->metadata, "date", tags.date);
        setTag(&m_format->metadata, "INPUT", tags.inputName);
        setTag(&m_format->metadata, "encoder",
               tags.encoder.empty() ? std::string(LIBAVCODEC_IDENT " wmav2") : tags.encoder);

        check(swr_alloc_set_opts2(&m_resampler, &m_codec->ch_layout, AV_SAMPLE_FMT_FLTP, sampleRate, &stereo,
                                  AV_SAMPLE_FMT_S16, sampleRate, 0, nullptr),
              "Could not start the WMA encoder");
        check(swr_init(m_resampler), "Could not start the WMA encoder");

        m_frame = av_frame_alloc();
        m_packet = av_packet_alloc();
        if (!m_frame || !m_packet)
            throw std::runtime_error("Could not start the WMA encoder");
        m_frame->format = AV_SAMPLE_FMT_FLTP;
        m_frame->sample_rate = sampleRate;
        m_frame->nb_samples = m_frameSize;
        check(av_channel_layout_copy(&m_frame->ch_layout, &stereo), "Could not start the WMA encoder");
        check(av_frame_get_buffer(m_frame, 0), "Could not start the WMA encoder");

        createExclusively(fileName);
        m_created = true;
        check(avio_open(&m_format->pb, fileName.c_str(), AVIO_FLAG_WRITE), "Could not create \"" + fileName + "\"");
        // Every packet goes to the disk as it is made, so a killed recorder or a full disk loses
        // at most the packet being filled.
        m_format->flags |= AVFMT_FLAG_FLUSH_PACKETS;
        AVDictionary* options = nullptr;
        av_dict_set_int(&options, "packet_size", fit.packetSize, 0);
        const int header = avformat_write_header(m_format, &options);
        av_dict_free(&options);
        check(header, "Could not write \"" + fileName + "\"");
        avio_flush(m_format->pb);
        m_patcher = ::open(fileName.c_str(), O_RDWR | O_CLOEXEC);
        if (m_patcher >= 0) {
            std::vector<unsigned char> start(65536);
            const ssize_t got = ::pread(m_patcher, start.data(), start.size(), 0);
            if (got > 0)
                m_lengthFields = findAsfLengthFields(std::span(start.data(), static_cast<std::size_t>(got)));
        }
        // Decoders take the codec's first frame for its delay and drop it: a frame of silence goes
        // first, stamped before the start, so the recording's first sound is heard.
        m_nextPts = -m_frameSize;
        encodeFrame(nullptr, 0);
        avio_flush(m_format->pb);
        m_headerWritten = true;
    } catch (...) {
        release();
        if (m_created)
            std::remove(fileName.c_str());  // it holds no sound
        throw;
    }
}

WmaWriter::~WmaWriter()
{
    try {
        finish();
    } catch (const std::exception&) {}
    release();
}

void WmaWriter::sendFrame(AVFrame* frame)
{
    check(avcodec_send_frame(m_codec, frame), "The WMA encoder failed");
    for (;;) {
        const int status = avcodec_receive_packet(m_codec, m_packet);
        if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
            return;
        check(status, "The WMA encoder failed");
        const std::int64_t endFrame = m_packet->pts + m_packet->duration;
        av_packet_rescale_ts(m_packet, m_codec->time_base, m_format->streams[0]->time_base);
        m_packet->stream_index = 0;
        const int written = av_interleaved_write_frame(m_format, m_packet);
        check(written, "Could not write \"" + m_fileName + "\"");
        if (m_format->pb->error < 0)
            check(m_format->pb->error, "Could not write \"" + m_fileName + "\"");
        m_written.push_back({avio_tell(m_format->pb), endFrame});
    }
}

void WmaWriter::encodeFrame(const std::int16_t* samples, int frames)
{
    check(av_frame_make_writable(m_frame), "The WMA encoder failed");
    const auto* in = reinterpret_cast<const std::uint8_t*>(samples);
    const int converted = swr_convert(m_resampler, m_frame->data, m_frameSize, &in, frames);
    check(converted, "The WMA encoder failed");
    // The codec takes whole frames only: a short last frame is filled up with silence.
    for (int channel = 0; channel < 2; ++channel) {
        auto* plane = reinterpret_cast<float*>(m_frame->data[channel]);
        for (int i = converted; i < m_frameSize; ++i)
            plane[i] = 0.0f;
    }
    m_frame->pts = m_nextPts;
    m_nextPts += m_frameSize;
    sendFrame(m_frame);
}

void WmaWriter::updateHeader()
{
    if (!m_lengthFields || m_patcher < 0)
        return;
    struct stat status {};
    if (::fstat(m_patcher, &status) != 0)
        return;
    const auto fileSize = static_cast<std::uint64_t>(status.st_size);
    const std::uint64_t dataStart = m_lengthFields->dataObject + 50;
    if (fileSize < dataStart)
        return;
    const std::uint64_t packets = (fileSize - dataStart) / m_lengthFields->packetSize;
    if (packets == m_packetsTold)
        return;
    const auto whole = static_cast<std::int64_t>(dataStart + packets * m_lengthFields->packetSize);
    // A codec packet is whole on the disk once the muxer's packet it ended in is: that one began
    // where the file stood after it, or earlier.
    std::int64_t endFrame = 0;
    while (!m_written.empty() && m_written.front().fileBytes + m_lengthFields->packetSize <= whole) {
        endFrame = m_written.front().endFrame;
        m_written.pop_front();
    }
    if (endFrame <= 0)
        return;
    m_packetsTold = packets;
    const auto duration = static_cast<std::uint64_t>(endFrame) * 10000000 / sampleRate;
    for (const FilePatch& patch : asfLengthPatches(*m_lengthFields, fileSize, packets, duration))
        if (::pwrite(m_patcher, patch.bytes.data(), patch.bytes.size(), static_cast<off_t>(patch.offset)) < 0)
            return;
}

void WmaWriter::write(const std::int16_t* samples, std::size_t frames)
{
    m_pending.insert(m_pending.end(), samples, samples + frames * 2);
    const std::size_t whole = static_cast<std::size_t>(m_frameSize) * 2;
    std::size_t used = 0;
    try {
        while (m_pending.size() - used >= whole) {
            // Counted as used first, so a frame that fails is not encoded again by finish.
            used += whole;
            encodeFrame(m_pending.data() + used - whole, m_frameSize);
        }
    } catch (...) {
        m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(used));
        throw;
    }
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(used));
    updateHeader();
}

void WmaWriter::finish()
{
    if (m_finished || !m_headerWritten)
        return;
    m_finished = true;
    std::string failure;
    try {
        if (!m_pending.empty())
            encodeFrame(m_pending.data(), static_cast<int>(m_pending.size() / 2));
        m_pending.clear();
        sendFrame(nullptr);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // The trailer makes the file complete even when the last frames could not be written.
    const int trailer = av_write_trailer(m_format);
    const int closed = avio_closep(&m_format->pb);
    if (failure.empty() && (trailer < 0 || closed < 0))
        failure = "Could not write \"" + m_fileName + "\": " + errorText(trailer < 0 ? trailer : closed);
    // A trailer that could not be written left the header as the last update made it: it tells
    // what is on the disk.
    if (!failure.empty()) {
        m_packetsTold = 0;
        updateHeader();
    }
    release();
    if (!failure.empty())
        throw std::runtime_error(failure);
    writeCueSheet();
}

void WmaWriter::writeCueSheet() const
{
    if (m_chapters.empty())
        return;
    const std::size_t folderEnd = m_fileName.find_last_of('/') + 1;
    const std::size_t dot = m_fileName.find_last_of('.');
    const std::string name =
        (dot == std::string::npos || dot < folderEnd ? m_fileName : m_fileName.substr(0, dot)) + ".cue";
    const std::string sheet = makeCueSheet(m_fileName, m_tags, m_chapters);
    // Never over another file.
    std::FILE* file = std::fopen(name.c_str(), "wx");
    if (!file)
        throw std::runtime_error("Could not write \"" + name + "\": " + std::strerror(errno));
    const bool written = std::fwrite(sheet.data(), 1, sheet.size(), file) == sheet.size();
    const int error = errno;
    if (std::fclose(file) != 0 || !written)
        throw std::runtime_error("Could not write \"" + name + "\": " + std::strerror(written ? errno : error));
}

void WmaWriter::release()
{
    swr_free(&m_resampler);
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
    avcodec_free_context(&m_codec);
    if (m_format) {
        if (m_format->pb)
            avio_closep(&m_format->pb);
        avformat_free_context(m_format);
        m_format = nullptr;
    }
    if (m_patcher >= 0) {
        ::close(m_patcher);
        m_patcher = -1;
    }
}
