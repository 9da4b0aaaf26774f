/*
 * Walks the text sequence by sequence: the lead byte tells how many continuation bytes must
 * follow, and the first mismatch ends the check.
 */
#include "player/catalogue/utf8check.h"

#include <cstddef>

bool isValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int follow = lead < 0x80 ? 0
            : (lead >> 5) == 0x6       ? 1
            : (lead >> 4) == 0xE       ? 2
            : (lead >> 3) == 0x1E      ? 3
                                       : -1;
        // Equality fails too, as the lead itself takes one byte: 0xC3 alone leaves 1 byte but
        // needs 2.
        if (follow < 0 || text.size() - i <= static_cast<std::size_t>(follow))
            return false;
        for (int k = 1; k <= follow; ++k)
            if ((static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80)
                return false;
        i += static_cast<std::size_t>(follow) + 1;
    }
    return true;
}
