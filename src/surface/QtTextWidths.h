#pragma once

#include "TextWidths.h"

// The core's measure of texts, by Qt's font metrics in the fonts the window
// draws its captions in (OverlayPainting.h, FontOf).
class QtTextWidths final : public TextWidths {
public:
    int Width(const TextFont& font, std::string_view utf8) override;
};
