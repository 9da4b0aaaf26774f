#include "platform/lame/id3v2tag.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr unsigned char utf8Encoding = 3;

// Four bytes of seven bits each, highest first, as ID3v2.4 gives every size.
void putSyncSafe(std::vector<unsigned char>& out, std::size_t value)
{
    for (int shift = 21; shift >= 0; shift -= 7)
        out.push_back(static_cast<unsigned char>((value >> shift) & 0x7f));
}

void putFrame(std::vector<unsigned char>& out, const char* id, const std::string& body)
{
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
    if (!text.empty())
        putFrame(out, "TXXX", std::string(1, static_cast<char>(utf8Encoding)) + description + '\0' + text);
}

}  // namespace

std::vector<unsigned char> makeId3v2Tag(const RecordingTags& tags)
{
    std::vector<unsigned char> frames;
    putText(frames, "TIT2", tags.title);
    putText(frames, "TPE1", tags.artist);
    putText(frames, "TALB", tags.album);
    putText(frames, "TDRC", tags.date);
    putText(frames, "TSSE", tags.encoder);
    putUserText(frames, "INPUT", tags.inputName);
    std::vector<unsigned char> tag{'I', 'D', '3', 4, 0, 0};
    putSyncSafe(tag, frames.size());
    tag.insert(tag.end(), frames.begin(), frames.end());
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
