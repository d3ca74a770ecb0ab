#pragma once

#include <string_view>

#include "TextFont.h"

// What the core asks of the shell's text machinery: how wide a one-line text
// is drawn in a font, in whole pixels of the window. The readouts use it to
// decide the size their number is drawn in.
class TextWidths {
public:
    virtual ~TextWidths() = default;
    virtual int Width(const TextFont& font, std::string_view utf8) = 0;
};
