/*
 * Builds MP3 tags as plain bytes in memory and leaves the writing to the caller. The small put
 * functions append to a growing buffer: a frame's body is put together first, because its size
 * stands in the header before it. makeId3v2Tag gathers the text frames, tries the chapters one by
 * one against the size limit, places the table before the chapters it lists, and puts the tag
 * header in front last, when the content's length is known.
 */
#include "platform/lame/id3v2tag.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "recorder/logic/recorderports.h"

namespace {

constexpr unsigned char utf8Encoding = 3;

// Four bytes of seven bits each, highest first, as ID3v2.4 gives every size.
void putSyncSafe(std::vector<unsigned char>& out, std::size_t value)
{
    // 300 becomes 0, 0, 2, 44, since 2 * 128 + 44 = 300. Bits above the lowest 28 are dropped.
    for (int shift = 21; shift >= 0; shift -= 7)
        out.push_back(static_cast<unsigned char>((value >> shift) & 0x7f));
}

void putFrame(std::vector<unsigned char>& out, const char* id, const std::string& body)
{
    // The id must have at least four characters, as exactly four are copied. The size that follows
    // counts the body without these ten header bytes.
    out.insert(out.end(), id, id + 4);
    putSyncSafe(out, body.size());
    out.push_back(0);  // no frame flags
    out.push_back(0);
    out.insert(out.end(), body.begin(), body.end());
}

void putText(std::vector<unsigned char>& out, const char* id, const std::string& text)
{
    if (!text.empty())
        putFrame(out, id, std::string(1, static_cast<char>(utf8Encoding)) + text);
}

void putUserText(std::vector<unsigned char>& out, const std::string& description, const std::string& text)
{
    // The zero byte ends the description; a reader takes what follows as the value.
    if (!text.empty())
        putFrame(out, "TXXX", std::string(1, static_cast<char>(utf8Encoding)) + description + '\0' + text);
}

void putBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xff);
}

constexpr std::size_t headerBytes = 10;

// Both the chapter frames and the table take their ids from here, since the table finds a chapter
// by the same id. Index 0 gives "chp1".
std::string chapterId(std::size_t index)
{
    return "chp" + std::to_string(index + 1);
}

// One CHAP frame: its id, start and end in milliseconds, no byte offsets, and its title.
std::vector<unsigned char> chapterFrame(std::size_t index, long long startFrame, long long endFrame,
                                        const std::string& title)
{
    std::string body = chapterId(index) + '\0';
    // Multiplied before dividing, so that parts of a second survive: at 48000 a second, frame
    // 72000 gives 1500 ms.
    putBigEndian(body, static_cast<std::uint32_t>(startFrame * 1000 / framespersecond));
    putBigEndian(body, static_cast<std::uint32_t>(endFrame * 1000 / framespersecond));
    putBigEndian(body, 0xffffffffu);
    putBigEndian(body, 0xffffffffu);
    std::vector<unsigned char> titleFrame;
    putText(titleFrame, "TIT2", title);
    // The title is a whole TIT2 frame nested in the body, so CHAP's size includes it. An untitled
    // chapter has none.
    body.append(titleFrame.begin(), titleFrame.end());
    std::vector<unsigned char> frame;
    putFrame(frame, "CHAP", body);
    return frame;
}

// The CTOC frame of the first count chapters: the top level, ordered.
std::vector<unsigned char> tableFrame(std::size_t count)
{
    std::string body = "toc";
    body += '\0';
    body += static_cast<char>(0x03);  // top level, ordered
    // The count is a single byte, so count must not exceed 255.
    body += static_cast<char>(count);
    for (std::size_t i = 0; i < count; ++i)
        body += chapterId(i) + '\0';
    std::vector<unsigned char> frame;
    putFrame(frame, "CTOC", body);
    return frame;
}

}  // namespace

std::vector<unsigned char> makeId3v2Tag(const RecordingTags& tags, const std::vector<RecordingChapter>& chapters,
                                        long long frames, std::size_t size)
{
    std::vector<unsigned char> content;
    putText(content, "TIT2", tags.title);
    putText(content, "TPE1", tags.artist);
    putText(content, "TALB", tags.album);
    putText(content, "TDRC", tags.date);
    putText(content, "TSSE", tags.encoder);
    putUserText(content, "INPUT", tags.inputName);
    // A table lists at most 255 entries.
    std::vector<std::vector<unsigned char>> chapterFrames;
    std::size_t chapterBytes = 0;
    for (std::size_t i = 0; i < chapters.size() && i < 255; ++i) {
        // A chapter ends where the next one starts, even if that next one is then left out for
        // lack of room; the last ends with the recording.
        const long long end = i + 1 < chapters.size() ? chapters[i + 1].frame : frames;
        auto frame = chapterFrame(i, chapters[i].frame, end, chapters[i].title);
        // The table grows with each chapter, so it is measured anew with this one included: one
        // chapter titled "Song" takes 46 bytes and its table 21.
        const std::size_t table = tableFrame(i + 1).size();
        if (size > 0 && headerBytes + content.size() + chapterBytes + frame.size() + table > size)
            break;
        chapterBytes += frame.size();
        chapterFrames.push_back(std::move(frame));
    }
    if (!chapterFrames.empty()) {
        const auto table = tableFrame(chapterFrames.size());
        content.insert(content.end(), table.begin(), table.end());
        for (const auto& frame : chapterFrames)
            content.insert(content.end(), frame.begin(), frame.end());
    }
    // Only chapters give way to the limit. Texts that exceed it alone make the tag longer than
    // size, so a caller must go by the length returned.
    if (size > headerBytes + content.size())
        content.resize(size - headerBytes, 0);  // padding
    std::vector<unsigned char> tag{'I', 'D', '3', 4, 0, 0};
    // The size leaves out the ten header bytes: a tag of 8192 bytes states 8182, written 0, 0, 63,
    // 118.
    putSyncSafe(tag, content.size());
    tag.insert(tag.end(), content.begin(), content.end());
    return tag;
}

std::vector<unsigned char> makeEmptyId3v1Tag()
{
    std::vector<unsigned char> tag(128, 0);
    std::memcpy(tag.data(), "TAG", 3);
    // Genre 0 would read as "Blues"; 255 is the value for no genre.
    tag.back() = 255;
    return tag;
}
