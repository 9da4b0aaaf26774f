#include "platform/vorbis/vorbiswriter.h"

#include <vorbis/vorbisenc.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

TVorbisWriter::TVorbisWriter(const std::string& filename, float quality, int nominalbitrate) : Ffilename(filename)
{
    vorbis_info_init(&Finfo);
    const int status = nominalbitrate > 0
        ? vorbis_encode_init(&Finfo, 2, 48000, nominalbitrate, nominalbitrate, nominalbitrate)
        : vorbis_encode_init_vbr(&Finfo, 2, 48000, quality);
    if (status != 0) {
        vorbis_info_clear(&Finfo);
        throw std::runtime_error("Could not start the OGG encoder (" + std::to_string(status) + ")");
    }
    // "x": a file that exists already is never overwritten.
    Ffile = std::fopen(filename.c_str(), "wbx");
    if (!Ffile) {
        const std::string reason = std::strerror(errno);
        vorbis_info_clear(&Finfo);
        throw std::runtime_error("Could not create \"" + filename + "\": " + reason);
    }
    vorbis_comment_init(&Fcomment);
    vorbis_analysis_init(&Fdsp, &Finfo);
    vorbis_block_init(&Fdsp, &Fblock);
    ogg_stream_init(&Fstream, 0);
    Fopen = true;
    try {
        ogg_packet identification, comments, codebooks;
        vorbis_analysis_headerout(&Fdsp, &Fcomment, &identification, &comments, &codebooks);
        ogg_stream_packetin(&Fstream, &identification);
        ogg_stream_packetin(&Fstream, &comments);
        ogg_stream_packetin(&Fstream, &codebooks);
        ogg_page page;
        while (ogg_stream_flush(&Fstream, &page) != 0)
            putpage(page);
    } catch (...) {
        release();
        std::remove(filename.c_str());  // it holds no sound
        throw;
    }
}

TVorbisWriter::~TVorbisWriter()
{
    try {
        finish();
    } catch (const std::exception&) {}
}

void TVorbisWriter::putpage(const ogg_page& page)
{
    const auto header = static_cast<std::size_t>(page.header_len);
    const auto body = static_cast<std::size_t>(page.body_len);
    if (std::fwrite(page.header, 1, header, Ffile) != header || std::fwrite(page.body, 1, body, Ffile) != body)
        throw std::runtime_error("Could not write \"" + Ffilename + "\": " + std::strerror(errno));
}

void TVorbisWriter::drain()
{
    while (vorbis_analysis_blockout(&Fdsp, &Fblock) == 1) {
        vorbis_analysis(&Fblock, nullptr);
        vorbis_bitrate_addblock(&Fblock);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&Fdsp, &packet) == 1) {
            ogg_stream_packetin(&Fstream, &packet);
            ogg_page page;
            while (ogg_stream_pageout(&Fstream, &page) != 0)
                putpage(page);
        }
    }
}

void TVorbisWriter::write(const std::int16_t* samples, std::size_t frames)
{
    float** buffer = vorbis_analysis_buffer(&Fdsp, static_cast<int>(frames));
    for (std::size_t i = 0; i < frames; ++i) {
        buffer[0][i] = static_cast<float>(samples[2 * i]) / 32768.0f;
        buffer[1][i] = static_cast<float>(samples[2 * i + 1]) / 32768.0f;
    }
    vorbis_analysis_wrote(&Fdsp, static_cast<int>(frames));
    drain();
}

void TVorbisWriter::finish()
{
    if (Ffinished || !Fopen)
        return;
    Ffinished = true;
    std::string failure;
    try {
        // Without the end mark the last blocks never leave the encoder.
        vorbis_analysis_wrote(&Fdsp, 0);
        drain();
        ogg_page page;
        while (ogg_stream_flush(&Fstream, &page) != 0)
            putpage(page);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (std::fflush(Ffile) != 0 && failure.empty())
        failure = "Could not write \"" + Ffilename + "\": " + std::strerror(errno);
    release();
    if (!failure.empty())
        throw std::runtime_error(failure);
}

void TVorbisWriter::release()
{
    if (!Fopen)
        return;
    Fopen = false;
    ogg_stream_clear(&Fstream);
    vorbis_block_clear(&Fblock);
    vorbis_dsp_clear(&Fdsp);
    vorbis_comment_clear(&Fcomment);
    vorbis_info_clear(&Finfo);
    std::fclose(Ffile);
    Ffile = nullptr;
}
