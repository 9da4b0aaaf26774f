// libFuzzer target for the stream title reader: any bytes a stream sends as its title must give
// short, well-formed UTF-8 without control characters, which reads the same when read again,
// and whose artist split loses nothing. The same bytes as an address give a short name without
// its query or fragment.
#include "player/playback/nowplayingname.h"
#include "player/playback/streamtitle.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string shown = streamtitletext(bytes);
    if (shown.size() > streamtitlelimit || !isvalidutf8(shown))
        std::abort();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto byte = static_cast<unsigned char>(shown[i]);
        if (byte < 0x20 || byte == 0x7F)
            std::abort();
        if (byte == 0xC2 && i + 1 < shown.size() && static_cast<unsigned char>(shown[i + 1]) <= 0x9F)
            std::abort();
    }
    if (streamtitletext(shown) != shown)
        std::abort();
    if (isvalidutf8(bytes) && bytes.size() <= streamtitlelimit && shown.size() > bytes.size())
        std::abort();
    const TTitleParts parts = splitartist(shown);
    if (parts.artist.empty()
            ? parts.title != shown
            : shown.find(parts.artist) != 0 || shown.rfind(parts.title) + parts.title.size() != shown.size())
        std::abort();
    const std::string name = addressName(bytes);
    if (name.size() > streamtitlelimit || !isvalidutf8(name) || name.find_first_of("?#") != std::string::npos)
        std::abort();
    return 0;
}
