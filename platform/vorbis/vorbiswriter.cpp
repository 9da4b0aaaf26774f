#include "platform/vorbis/vorbiswriter.h"

#include <vorbis/vorbisenc.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

void addComment(vorbis_comment& comment, const char* name, const std::string& value)
{
    if (!value.empty())
        vorbis_comment_add_tag(&comment, name, value.c_str());
}

}  // namespace

VorbisWriter::VorbisWriter(const std::string& fileName, float quality, int nominalBitrate, const RecordingTags& tags)
    : m_fileName(fileName)
{
    vorbis_info_init(&m_info);
    const int status = nominalBitrate > 0
        ? vorbis_encode_init(&m_info, 2, 48000, nominalBitrate, nominalBitrate, nominalBitrate)
        : vorbis_encode_init_vbr(&m_info, 2, 48000, quality);
    if (status != 0) {
        vorbis_info_clear(&m_info);
        throw std::runtime_error("Could not start the OGG encoder (" + std::to_string(status) + ")");
    }
    // "x": a file that exists already is never overwritten.
    m_file = std::fopen(fileName.c_str(), "wbx");
    if (!m_file) {
        const std::string reason = std::strerror(errno);
        vorbis_info_clear(&m_info);
        throw std::runtime_error("Could not create \"" + fileName + "\": " + reason);
    }
    vorbis_comment_init(&m_comment);
    addComment(m_comment, "TITLE", tags.title);
    addComment(m_comment, "ARTIST", tags.artist);
    addComment(m_comment, "ALBUM", tags.album);
    addComment(m_comment, "DATE", tags.date);
    addComment(m_comment, "INPUT", tags.inputName);
    addComment(m_comment, "ENCODER", tags.encoder.empty() ? std::string(vorbis_version_string()) : tags.encoder);
    vorbis_analysis_init(&m_dsp, &m_info);
    vorbis_block_init(&m_dsp, &m_block);
    ogg_stream_init(&m_stream, 0);
    m_open = true;
    try {
        ogg_packet identification, comments, codebooks;
        vorbis_analysis_headerout(&m_dsp, &m_comment, &identification, &comments, &codebooks);
        ogg_stream_packetin(&m_stream, &identification);
        ogg_stream_packetin(&m_stream, &comments);
        ogg_stream_packetin(&m_stream, &codebooks);
        ogg_page page;
        while (ogg_stream_flush(&m_stream, &page) != 0)
            putPage(page);
    } catch (...) {
        release();
        std::remove(fileName.c_str());  // it holds no sound
        throw;
    }
}

VorbisWriter::~VorbisWriter()
{
    try {
        finish();
    } catch (const std::exception&) {}
}

void VorbisWriter::putPage(const ogg_page& page)
{
    const auto header = static_cast<std::size_t>(page.header_len);
    const auto body = static_cast<std::size_t>(page.body_len);
    // Flushed at once: a killed program leaves every page made.
    if (std::fwrite(page.header, 1, header, m_file) != header || std::fwrite(page.body, 1, body, m_file) != body ||
        std::fflush(m_file) != 0)
        throw std::runtime_error("Could not write \"" + m_fileName + "\": " + std::strerror(errno));
}

void VorbisWriter::drain()
{
    while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1) {
        vorbis_analysis(&m_block, nullptr);
        vorbis_bitrate_addblock(&m_block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&m_dsp, &packet) == 1) {
            ogg_stream_packetin(&m_stream, &packet);
            // A page is closed once full, or once it holds a second of sound.
            const bool due = packet.granulepos >= 0 && packet.granulepos - m_pageStart >= pageFrames;
            ogg_page page;
            while (due ? ogg_stream_flush(&m_stream, &page) != 0 : ogg_stream_pageout(&m_stream, &page) != 0) {
                putPage(page);
                m_pageStart = ogg_page_granulepos(&page);
            }
        }
    }
}

void VorbisWriter::write(const std::int16_t* samples, std::size_t frames)
{
    float** buffer = vorbis_analysis_buffer(&m_dsp, static_cast<int>(frames));
    for (std::size_t i = 0; i < frames; ++i) {
        buffer[0][i] = static_cast<float>(samples[2 * i]) / 32768.0f;
        buffer[1][i] = static_cast<float>(samples[2 * i + 1]) / 32768.0f;
    }
    vorbis_analysis_wrote(&m_dsp, static_cast<int>(frames));
    drain();
}

void VorbisWriter::finish()
{
    if (m_finished || !m_open)
        return;
    m_finished = true;
    std::string failure;
    try {
        // Without the end mark the last blocks never leave the encoder.
        vorbis_analysis_wrote(&m_dsp, 0);
        drain();
        ogg_page page;
        while (ogg_stream_flush(&m_stream, &page) != 0)
            putPage(page);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    release();
    if (!failure.empty())
        throw std::runtime_error(failure);
}

void VorbisWriter::release()
{
    if (!m_open)
        return;
    m_open = false;
    ogg_stream_clear(&m_stream);
    vorbis_block_clear(&m_block);
    vorbis_dsp_clear(&m_dsp);
    vorbis_comment_clear(&m_comment);
    vorbis_info_clear(&m_info);
    std::fclose(m_file);
    m_file = nullptr;
}
