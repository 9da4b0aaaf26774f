#include "platform/lame/lamewriter.h"

#include <lame/lame.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

std::vector<unsigned char> emptyid3v1tag()
{
    std::vector<unsigned char> tag(128, 0);
    std::memcpy(tag.data(), "TAG", 3);
    // Genre 0 would read as "Blues"; 255 is the value for no genre.
    tag.back() = 255;
    return tag;
}

TLameWriter::TLameWriter(const std::string& filename, int kbitrate) : Ffilename(filename)
{
    Flame = lame_init();
    if (!Flame)
        throw std::runtime_error("Could not start the MP3 encoder");
    lame_set_in_samplerate(Flame, 48000);
    lame_set_out_samplerate(Flame, 48000);
    lame_set_num_channels(Flame, 2);
    lame_set_mode(Flame, STEREO);
    lame_set_VBR(Flame, vbr_off);
    lame_set_brate(Flame, kbitrate);
    lame_set_disable_reservoir(Flame, 1);
    lame_set_strict_ISO(Flame, 0);
    lame_set_bWriteVbrTag(Flame, 0);
    lame_set_write_id3tag_automatic(Flame, 0);
    if (lame_init_params(Flame) < 0) {
        lame_close(Flame);
        throw std::runtime_error("Could not start the MP3 encoder at " + std::to_string(kbitrate) + " kbit/s");
    }
    // "x": a file that exists already is never overwritten.
    Ffile = std::fopen(filename.c_str(), "wbx");
    if (!Ffile) {
        const std::string reason = std::strerror(errno);
        lame_close(Flame);
        throw std::runtime_error("Could not create \"" + filename + "\": " + reason);
    }
}

TLameWriter::~TLameWriter()
{
    try {
        finish();
    } catch (const std::exception&) {}
}

void TLameWriter::put(const unsigned char* bytes, std::size_t count)
{
    if (count > 0 && std::fwrite(bytes, 1, count, Ffile) != count)
        throw std::runtime_error("Could not write \"" + Ffilename + "\": " + std::strerror(errno));
}

void TLameWriter::write(const std::int16_t* samples, std::size_t frames)
{
    // LAME's documented worst case for the output of one call.
    Fbuffer.resize(frames * 5 / 4 + 7200);
    const int bytes = lame_encode_buffer_interleaved(Flame, const_cast<short*>(samples), static_cast<int>(frames),
                                                     Fbuffer.data(), static_cast<int>(Fbuffer.size()));
    if (bytes < 0)
        throw std::runtime_error("The MP3 encoder failed (" + std::to_string(bytes) + ")");
    put(Fbuffer.data(), static_cast<std::size_t>(bytes));
}

void TLameWriter::finish()
{
    if (Ffinished)
        return;
    Ffinished = true;
    std::string failure;
    try {
        Fbuffer.resize(7200);
        const int bytes = lame_encode_flush(Flame, Fbuffer.data(), static_cast<int>(Fbuffer.size()));
        if (bytes > 0)
            put(Fbuffer.data(), static_cast<std::size_t>(bytes));
        const auto tag = emptyid3v1tag();
        put(tag.data(), tag.size());
    } catch (const std::exception& error) {
        failure = error.what();
    }
    lame_close(Flame);
    Flame = nullptr;
    if (std::fclose(Ffile) != 0 && failure.empty())
        failure = "Could not write \"" + Ffilename + "\": " + std::strerror(errno);
    Ffile = nullptr;
    if (!failure.empty())
        throw std::runtime_error(failure);
}
