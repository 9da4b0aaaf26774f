/*
 * Encodes 16-bit stereo sound to an Ogg Vorbis file page by page and adds chapter marks at the end
 * by rewriting one early page in place. The constructor writes the three header packets and
 * remembers where the comment page stands; write() feeds the encoder, and drain() carries finished
 * packets through the Ogg stream to the disk. finish() ends the sound, writes the chapters and
 * releases everything, so the chapters have to be set before it.
 */
#include "platform/vorbis/vorbiswriter.h"

#include <vorbis/vorbisenc.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "recorder/logic/recorderports.h"
#include <stdexcept>

namespace {

void addComment(vorbis_comment& comment, const char* name, const std::string& value)
{
    // An empty value gives no comment at all.
    if (!value.empty())
        vorbis_comment_add_tag(&comment, name, value.c_str());
}

void addTags(vorbis_comment& comment, const RecordingTags& tags)
{
    addComment(comment, "TITLE", tags.title);
    addComment(comment, "ARTIST", tags.artist);
    addComment(comment, "ALBUM", tags.album);
    addComment(comment, "DATE", tags.date);
    addComment(comment, "INPUT", tags.inputName);
    addComment(comment, "ENCODER", tags.encoder.empty() ? std::string(vorbis_version_string()) : tags.encoder);
}

// A chapter's start as the chapter comments give it: hh:mm:ss.mmm.
std::string chapterTime(long long frame)
{
    // 3723004 ms gives 01:02:03.004: 1 hour, 62 % 60 minutes, 3723 % 60 seconds and 4 ms over. The
    // hours do not wrap.
    const long long ms = frame * 1000 / framespersecond;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%03lld", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                  ms % 1000);
    return text;
}

}  // namespace

VorbisWriter::VorbisWriter(const std::string& fileName, float quality, int nominalBitrate, const RecordingTags& tags)
    : m_fileName(fileName), m_tags(tags)
{
    vorbis_info_init(&m_info);
    const int status = nominalBitrate > 0
        ? vorbis_encode_init(&m_info, 2, 48000, nominalBitrate, nominalBitrate, nominalBitrate)
        : vorbis_encode_init_vbr(&m_info, 2, 48000, quality);
    if (status != 0) {
        // A constructor that throws gets no destructor call, so failures before m_open is set free
        // by hand what exists so far; later ones go through release().
        vorbis_info_clear(&m_info);
        throw std::runtime_error("Could not start the OGG encoder (" + std::to_string(status) + ")");
    }
    // "x": a file that exists already is never overwritten.
    m_file = std::fopen(fileName.c_str(), "wbx");
    if (!m_file) {
        // Read before vorbis_info_clear(), which may change errno.
        const std::string reason = std::strerror(errno);
        vorbis_info_clear(&m_info);
        throw std::runtime_error("Could not create \"" + fileName + "\": " + reason);
    }
    vorbis_comment_init(&m_comment);
    addTags(m_comment, tags);
    vorbis_analysis_init(&m_dsp, &m_info);
    vorbis_block_init(&m_dsp, &m_block);
    ogg_stream_init(&m_stream, 0);
    m_open = true;
    try {
        ogg_packet identification, comments, codebooks;
        vorbis_analysis_headerout(&m_dsp, &m_comment, &identification, &comments, &codebooks);
        ogg_page page;
        // Vorbis in Ogg wants the identification packet alone on the first page, hence the flush
        // before the comments follow.
        ogg_stream_packetin(&m_stream, &identification);
        while (ogg_stream_flush(&m_stream, &page) != 0)
            putPage(page);
        // The comments alone on their page, padded: the finished file writes them over it.
        std::vector<unsigned char> padded = commentPacket({});
        if (padded.empty())
            throw std::runtime_error("The tags are too long for an OGG file");
        // Only the data and length are exchanged; the packet keeps its number from libvorbis. The
        // stream copies the bytes, so padded need not outlive this block.
        comments.packet = padded.data();
        comments.bytes = static_cast<long>(padded.size());
        ogg_stream_packetin(&m_stream, &comments);
        m_commentPageAt = std::ftell(m_file);
        int commentPages = 0;
        while (ogg_stream_flush(&m_stream, &page) != 0) {
            // Copied because the page points into the stream's own memory, which later calls
            // reuse. The 8192 bytes make 33 segments (32 of 255 and one of 32), well below the 255
            // a page can hold.
            m_commentPageHeader.assign(page.header, page.header + page.header_len);
            putPage(page);
            ++commentPages;
        }
        // Comments over several pages cannot be written over in place.
        if (commentPages != 1)
            m_commentPageHeader.clear();
        ogg_stream_packetin(&m_stream, &codebooks);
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
    // An exception leaving a destructor would end the program. A caller that wants to hear of a
    // failed write calls finish() itself.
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
            // A flush closes a page that is not full, pageout only a full one. With m_pageStart at
            // 96000, a packet ending at 143999 leaves a part-filled page open and one ending at
            // 144000 closes it.
            while (due ? ogg_stream_flush(&m_stream, &page) != 0 : ogg_stream_pageout(&m_stream, &page) != 0) {
                putPage(page);
                m_pageStart = ogg_page_granulepos(&page);
            }
        }
    }
}

void VorbisWriter::write(const std::int16_t* samples, std::size_t frames)
{
    // libvorbis lends one float array per channel. The interleaved samples are split over the two
    // and scaled, so that -32768 becomes -1.0 and 16384 becomes 0.5.
    float** buffer = vorbis_analysis_buffer(&m_dsp, static_cast<int>(frames));
    for (std::size_t i = 0; i < frames; ++i) {
        buffer[0][i] = static_cast<float>(samples[2 * i]) / 32768.0f;
        buffer[1][i] = static_cast<float>(samples[2 * i + 1]) / 32768.0f;
    }
    vorbis_analysis_wrote(&m_dsp, static_cast<int>(frames));
    drain();
    m_frames += static_cast<std::int64_t>(frames);
}

std::vector<unsigned char> VorbisWriter::commentPacket(const std::vector<RecordingChapter>& chapters) const
{
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    addTags(comment, m_tags);
    // The numbers stop at 999, the most that three digits hold. The first chapter is CHAPTER001
    // with CHAPTER001NAME.
    for (std::size_t i = 0; i < chapters.size() && i < 999; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "CHAPTER%03zu", i + 1);
        addComment(comment, name, chapterTime(chapters[i].frame));
        std::snprintf(name, sizeof name, "CHAPTER%03zuNAME", i + 1);
        // Added directly and not through addComment(), so that an untitled chapter still has its
        // name entry.
        vorbis_comment_add_tag(&comment, name, chapters[i].title.c_str());
    }
    ogg_packet packet;
    std::vector<unsigned char> bytes;
    if (vorbis_commentheader_out(&comment, &packet) == 0) {
        // Readers stop at the framing bit that ends the comments; the zeros after it are room.
        if (static_cast<std::size_t>(packet.bytes) <= commentBytes) {
            bytes.assign(packet.packet, packet.packet + packet.bytes);
            bytes.resize(commentBytes, 0);
        }
        ogg_packet_clear(&packet);
    }
    vorbis_comment_clear(&comment);
    return bytes;
}

void VorbisWriter::writeChapters()
{
    // An empty page header means that the comments did not come out as one page; the file then
    // stays without chapters.
    if (m_chapters.empty() || m_commentPageHeader.empty())
        return;
    // Beyond the room, a last chapter says how many titles are not listed.
    const auto listed = chaptersWithinRoom(m_chapters, [this](const std::vector<RecordingChapter>& chapters) {
        return chapters.size() <= 999 && !commentPacket(chapters).empty();
    });
    std::vector<unsigned char> body = commentPacket(listed);
    if (listed.empty() || body.empty())
        return;
    // The same length: the page keeps its segments and needs only its checksum again.
    std::vector<unsigned char> header = m_commentPageHeader;
    ogg_page page{header.data(), static_cast<long>(header.size()), body.data(), static_cast<long>(body.size())};
    ogg_page_checksum_set(&page);
    if (std::fseek(m_file, m_commentPageAt, SEEK_SET) != 0)
        throw std::runtime_error("Could not write \"" + m_fileName + "\": " + std::strerror(errno));
    putPage(page);
    std::fseek(m_file, 0, SEEK_END);
}

void VorbisWriter::finish()
{
    if (m_finished || !m_open)
        return;
    // Set before anything can throw: a second call, or the destructor after a failure, does
    // nothing more.
    m_finished = true;
    std::string failure;
    try {
        // Without the end mark the last blocks never leave the encoder.
        vorbis_analysis_wrote(&m_dsp, 0);
        drain();
        ogg_page page;
        while (ogg_stream_flush(&m_stream, &page) != 0)
            putPage(page);
        writeChapters();
    } catch (const std::exception& error) {
        // Kept as text so that release() runs before the failure goes on to the caller. A failure
        // in the sound also skips the chapters.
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
    // The block refers to the analysis state and that state to m_info, so they are cleared in this
    // order.
    vorbis_block_clear(&m_block);
    vorbis_dsp_clear(&m_dsp);
    vorbis_comment_clear(&m_comment);
    vorbis_info_clear(&m_info);
    std::fclose(m_file);
    m_file = nullptr;
}
