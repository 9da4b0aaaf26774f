// libFuzzer target for the reader of the name a stream sends in its headers: any bytes must give
// a short, well-formed UTF-8 name without control characters or blanks at its ends, which reads
// the same when read again. The same bytes as the head of a stream's answer give a three-digit
// status and a name no longer than the head.
#include "player/catalogue/streamname.h"
#include "player/catalogue/utf8check.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string name = streamNameText(bytes);
    if (name.size() > streamNameLimit || !isValidUtf8(name))
        std::abort();
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (byte < 0x20 || byte == 0x7F)
            std::abort();
        if (byte == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) <= 0x9F)
            std::abort();
    }
    if (!name.empty() && (name.front() == ' ' || name.back() == ' '))
        std::abort();
    if (streamNameText(name) != name)
        std::abort();
    if (const auto head = readStreamHead(bytes);
        head && (head->status < 0 || head->status > 999 || head->name.size() >= bytes.size()))
        std::abort();
    return 0;
}
