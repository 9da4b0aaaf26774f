// libFuzzer target for the reader of the full texts kept beside the catalogue: any bytes give
// each station's fields either their kept text or the record's own, never a text kept for a
// stand-in the record does not hold, and a logo only from a web address; and what is read
// survives being written and read again.
#include "player/catalogue/stationtexts.h"
#include "player/catalogue/streamaddress.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    StationTable table;
    for (const char* name : {"Radio Rok", "A", "Radio Rok 2", "{4E2D}"}) {
        table.append();
        storeText(table, table.count(), TextField::name, name);
    }
    restoreStationTexts(text, table);
    for (int index = 1; index <= table.count(); ++index)
        for (TextField field : textFields) {
            const KeptText* kept = table.keptText(table.idOf(index), field);
            if (kept && kept->stored != fieldBytes(table.station(index), field))
                std::abort();
            (void)fullText(table, index, field);
        }
    for (int index = 1; index <= table.count(); ++index)
        if (const std::string logo = stationLogo(table, index); !logo.empty() && !isLogoAddress(logo))
            std::abort();
    const std::string written = encodeStationTexts(table);
    StationTable again;
    for (int index = 1; index <= table.count(); ++index)
        again.append() = table.station(index);
    restoreStationTexts(written, again);
    if (encodeStationTexts(again) != written)
        std::abort();
    // Storing a kept text again gives the same record.
    for (int index = 1; index <= table.count(); ++index) {
        const std::string name = fullText(table, index, TextField::name);
        storeText(table, index, TextField::name, name);
        if (fullText(table, index, TextField::name) != name)
            std::abort();
    }
    return 0;
}
