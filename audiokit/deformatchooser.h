#pragma once
#include <cstdint>
#include <string>

#include "audiokit/deerrors.h"
#include "audiokit/dewaveformat.h"

// A modal chooser: 0 when the user accepted (working then holds the choice), ACMERR_CANCELED when
// cancelled, any other code on failure.
class IdeFormatChooser {
public:
    virtual ~IdeFormatChooser() = default;
    virtual TMMResult choose(const std::string& caption, TWaveFormatBuffer& working, std::uint32_t enumflags) = 0;
};
