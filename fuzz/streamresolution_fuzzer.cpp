// libFuzzer target for the stream resolution the second engine uses: any bytes, cut into the
// answers of successive downloads, must end in one stream address or one line of error, after
// no more downloads than playlists may lead to one another, and never in a local file or script.
#include "player/catalogue/streamaddress.h"
#include "player/playback/streamresolution.h"

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string start = "http://radio.test/lists/station.pls";
    int downloads = 0;
    // The downloads wait here, as they would for the network, and are answered in turn.
    std::deque<std::function<void(HttpResult)>> waiting;
    std::optional<TStreamChoice> choice;
    resolveStream(
        start,
        [&](const std::string&, std::function<void(HttpResult)> done) {
            ++downloads;
            waiting.push_back(std::move(done));
        },
        [&](TStreamChoice chosen) {
            if (choice)
                std::abort();  // chosen twice
            choice = std::move(chosen);
        });
    while (!waiting.empty()) {
        const std::function<void(HttpResult)> done = std::move(waiting.front());
        waiting.pop_front();
        // Each answer runs to the next "\n==\n"; a leading "!" makes it a failed download.
        const auto cut = bytes.find("\n==\n");
        std::string_view answer = bytes.substr(0, cut);
        bytes = cut == std::string_view::npos ? std::string_view() : bytes.substr(cut + 4);
        if (answer.starts_with('!'))
            done(HttpResult{false, {}, std::string(answer.substr(1))});
        else
            done(HttpResult{true, std::string(answer), {}});
    }
    if (!choice)
        std::abort();
    if (downloads > maxplaylistdepth)
        std::abort();
    if (choice->address.empty() == choice->error.empty())
        std::abort();
    if (choice->error.find_first_of("\r\n") != std::string::npos)
        std::abort();
    if (!choice->address.empty() && !isStreamAddress(choice->address))
        std::abort();
    return 0;
}
