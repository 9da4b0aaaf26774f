// libFuzzer target for the reader of the ASF header a WMA writer updates in place: any bytes must
// give either nothing or length fields that lie inside the bytes read, with a packet size, so that
// the updates it leads to never write outside the header.
#include "platform/wma/asfheader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto fields = findAsfLengthFields(std::span(data, size));
    if (!fields)
        return 0;
    if (fields->packetSize == 0 || fields->fileProperties + 104 > size || fields->dataObject + 50 > size)
        std::abort();
    for (const FilePatch& patch : asfLengthPatches(*fields, size, 3, 30000000))
        if (patch.offset + patch.bytes.size() > size)
            std::abort();
    return 0;
}
