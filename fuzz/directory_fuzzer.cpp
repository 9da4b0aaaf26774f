// libFuzzer target for the station directory's answers: any bytes as a list of stations or of
// choices must be read without a crash, and every station read must map into a catalogue
// station or a refusal, never an address cut to fit, and a logo only from a web address.
#include "common/codepage.h"
#include "player/directory/directoryanswer.h"
#include "player/catalogue/streamaddress.h"
#include "player/directory/directorymapping.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const StationsAnswer answer = readStations(bytes);
    if (!answer.error.empty() && !answer.stations.empty())
        std::abort();
    for (const DirectoryStation& station : answer.stations) {
        const MappedStation mapped = mapDirectoryStation(station);
        if (mapped.refusal.empty() && utf8ToCp1252(mapped.fields.streamUrl).size() > 254)
            std::abort();
        if (!mapped.fields.logo.empty() && !isLogoAddress(mapped.fields.logo))
            std::abort();
    }
    const ChoicesAnswer choices = readChoices(bytes);
    if (!choices.error.empty() && !choices.choices.empty())
        std::abort();
    return 0;
}
