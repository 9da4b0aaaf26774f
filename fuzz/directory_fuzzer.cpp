// libFuzzer target for the station directory's answers: any bytes as a list of stations or of
// choices must be read without a crash, and every station read must map into a catalogue
// station or a refusal, never an address cut to fit.
#include "common/codepage.h"
#include "player/directory/directoryanswer.h"
#include "player/directory/directorymapping.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TStationsAnswer answer = readstations(bytes);
    if (!answer.error.empty() && !answer.stations.empty())
        std::abort();
    for (const TDirectoryStation& station : answer.stations) {
        const TMappedStation mapped = mapdirectorystation(station);
        if (mapped.refusal.empty() && utf8tocp1252(mapped.fields.streamurl).size() > 254)
            std::abort();
    }
    const TChoicesAnswer choices = readchoices(bytes);
    if (!choices.error.empty() && !choices.choices.empty())
        std::abort();
    return 0;
}
