/*
 * Encodes 48 kHz stereo samples to an MP3 file and goes back at the end to complete its beginning.
 * The constructor writes a padded ID3v2 tag and notes where the sound starts; write then appends
 * encoded bytes, and finish flushes the encoder, adds the closing tag and overwrites the info
 * frame and the first tag in place. Everything goes through put, which writes at the file's
 * current position, so each step that seeks back returns to the end afterwards.
 */
#include "platform/lame/lamewriter.h"

#include "platform/lame/id3v2tag.h"

#include <lame/lame.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

LameWriter::LameWriter(const std::string& fileName, int kbitrate, const RecordingTags& tags) : m_fileName(fileName)
{
    m_lame = lame_init();
    // The destructor does not run when a constructor throws, so each failure from here on releases
    // by hand what is open by then.
    if (!m_lame)
        throw std::runtime_error("Could not start the MP3 encoder");
    lame_set_in_samplerate(m_lame, 48000);
    lame_set_out_samplerate(m_lame, 48000);
    lame_set_num_channels(m_lame, 2);
    lame_set_mode(m_lame, STEREO);
    lame_set_VBR(m_lame, vbr_off);
    lame_set_brate(m_lame, kbitrate);
    lame_set_disable_reservoir(m_lame, 1);
    lame_set_strict_ISO(m_lame, 0);
    // The info frame: LAME puts a blank one first and fills it in at the end.
    lame_set_bWriteVbrTag(m_lame, 1);
    lame_set_write_id3tag_automatic(m_lame, 0);
    // The settings above take effect here, so they must all be made before this call.
    if (lame_init_params(m_lame) < 0) {
        lame_close(m_lame);
        throw std::runtime_error("Could not start the MP3 encoder at " + std::to_string(kbitrate) + " kbit/s");
    }
    // "x": a file that exists already is never overwritten.
    m_file = std::fopen(fileName.c_str(), "wbx");
    if (!m_file) {
        const std::string reason = std::strerror(errno);
        lame_close(m_lame);
        throw std::runtime_error("Could not create \"" + fileName + "\": " + reason);
    }
    try {
        m_tags = tags;
        if (m_tags.encoder.empty())
            m_tags.encoder = std::string("LAME ") + get_lame_version();
        // No chapters are known yet; the padding up to tagBytes holds their place.
        const auto tag = makeId3v2Tag(m_tags, {}, 0, tagBytes);
        put(tag.data(), tag.size());
        // Taken from the tag itself, not from tagBytes, because long texts can make it larger.
        m_audioStart = static_cast<long>(tag.size());
    } catch (...) {
        lame_close(m_lame);
        std::fclose(m_file);
        std::remove(fileName.c_str());  // it holds no sound
        throw;
    }
}

LameWriter::~LameWriter()
{
    // An exception must not leave a destructor, so a failure here is lost. A caller that wants to
    // know of it calls finish itself.
    try {
        finish();
    } catch (const std::exception&) {}
}

void LameWriter::put(const unsigned char* bytes, std::size_t count)
{
    // Flushed at once: a killed program leaves what was encoded.
    if (count > 0 && (std::fwrite(bytes, 1, count, m_file) != count || std::fflush(m_file) != 0))
        throw std::runtime_error("Could not write \"" + m_fileName + "\": " + std::strerror(errno));
}

// Must not be called after finish, which closes the encoder and the file. A call may yield no
// bytes while LAME still gathers samples; put then does nothing.
void LameWriter::write(const std::int16_t* samples, std::size_t frames)
{
    // LAME's documented worst case for the output of one call.
    m_buffer.resize(frames * 5 / 4 + 7200);
    const int bytes = lame_encode_buffer_interleaved(m_lame, const_cast<short*>(samples), static_cast<int>(frames),
                                                     m_buffer.data(), static_cast<int>(m_buffer.size()));
    if (bytes < 0)
        throw std::runtime_error("The MP3 encoder failed (" + std::to_string(bytes) + ")");
    put(m_buffer.data(), static_cast<std::size_t>(bytes));
    // Counts the samples handed in per channel, not the encoded output; the last chapter ends at
    // this count.
    m_frames += static_cast<long long>(frames);
}

void LameWriter::writeChapters()
{
    if (m_chapters.empty())
        return;
    const auto room = static_cast<std::size_t>(m_audioStart);
    // Tags too long for the room left would reach into the sound; a table lists 255 chapters.
    const auto listed = chaptersWithinRoom(m_chapters, [&](const std::vector<RecordingChapter>& chapters) {
        // Measured without a size limit, so that the tag shows its full length instead of dropping
        // chapters to fit. The count needs its own test because makeId3v2Tag stops at 255 without
        // a word, and a longer list would seem to fit.
        return chapters.size() <= 255 && makeId3v2Tag(m_tags, chapters, m_frames).size() <= room;
    });
    if (listed.empty())
        return;
    // Padded to exactly the length of the first tag, so it replaces that tag and ends where the
    // info frame begins.
    const auto tag = makeId3v2Tag(m_tags, listed, m_frames, room);
    if (std::fseek(m_file, 0, SEEK_SET) != 0)
        throw std::runtime_error("Could not write \"" + m_fileName + "\": " + std::strerror(errno));
    put(tag.data(), tag.size());
    std::fseek(m_file, 0, SEEK_END);
}

void LameWriter::writeInfoFrame()
{
    unsigned char frame[2880];
    const std::size_t size = lame_get_lametag_frame(m_lame, frame, sizeof frame);
    // LAME returns 0 when it has no info frame to give, and the size it needs when the buffer is
    // too small; the blank frame stays in both cases.
    if (size == 0 || size > sizeof frame)
        return;
    if (std::fseek(m_file, m_audioStart, SEEK_SET) != 0)
        throw std::runtime_error("Could not write \"" + m_fileName + "\": " + std::strerror(errno));
    put(frame, size);
    std::fseek(m_file, 0, SEEK_END);
}

// The order matters: the encoder is flushed before its info frame is fetched, as only then are its
// totals complete, and the ID3v1 tag is appended before anything seeks back. The encoder is closed
// after its last use.
void LameWriter::finish()
{
    if (m_finished)
        return;
    // Set before the work, so that the destructor does not repeat it after a failure has been
    // thrown.
    m_finished = true;
    // A failure is kept rather than thrown at once, so that the encoder and the file are closed
    // first. The earliest one is reported.
    std::string failure;
    try {
        m_buffer.resize(7200);
        const int bytes = lame_encode_flush(m_lame, m_buffer.data(), static_cast<int>(m_buffer.size()));
        if (bytes > 0)
            put(m_buffer.data(), static_cast<std::size_t>(bytes));
        const auto tag = makeEmptyId3v1Tag();
        put(tag.data(), tag.size());
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // After a failed write (a full disk) the blank info frame stays: the file holds less than was
    // encoded, and decoders measure it by its size.
    if (failure.empty()) {
        try {
            writeInfoFrame();
            writeChapters();
        } catch (const std::exception& error) {
            failure = error.what();
        }
    }
    lame_close(m_lame);
    m_lame = nullptr;
    // The file is closed even after a failure, but an error in closing does not replace the one
    // already kept.
    if (std::fclose(m_file) != 0 && failure.empty())
        failure = "Could not write \"" + m_fileName + "\": " + std::strerror(errno);
    m_file = nullptr;
    if (!failure.empty())
        throw std::runtime_error(failure);
}
