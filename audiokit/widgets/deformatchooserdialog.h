#pragma once
#include "audiokit/deformatchooser.h"

// The modal chooser: a dialog listing every format of the installed conversion drivers.
class TdeFormatChooserDialog final : public IdeFormatChooser {
public:
    TMMResult choose(const std::string& caption, TWaveFormatBuffer& working, std::uint32_t enumflags) override;
};
