#pragma once

#include <string>

// A face as the layout names it (UTF-8), its size in points and its weight.
// The shell turns it into a font of its own; where the named face is not
// installed it stands for a similar one.
struct TextFont {
    std::string face;
    double points = 0;
    bool bold = false;
    // Characters the face lacks are taken from other fonts: for a text that
    // may hold anything, such as a typed name. The window's own captions
    // are drawn from their face alone.
    bool anyText = false;
    bool operator==(const TextFont&) const = default;
};

// The faces the layout names.
inline constexpr char kGothic[] = "ＭＳ Ｐゴシック";
inline constexpr char kMincho[] = "ＭＳ Ｐ明朝";
