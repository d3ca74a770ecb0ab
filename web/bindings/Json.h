#pragma once

#include <string>
#include <string_view>

#include "Plain.h"
#include "TextFont.h"

// The few pieces of JSON the page's shell reads, written by hand: the core's
// values are numbers, flags and UTF-8 texts.
namespace json {

// `text` as a JSON string, quotes included. Bytes are taken as UTF-8 and
// passed through; only quotes, backslashes and control characters are
// escaped.
std::string Quote(std::string_view text);
// A number as JavaScript reads it back exactly; non-finite ones as null.
std::string Number(double value);
// A colour as the style sheets write it: "#rrggbb".
std::string Colour(Rgb rgb);
// {"face":…,"points":…,"bold":…,"anyText":…}
std::string Font(const TextFont& font);
// [left,top,width,height]
std::string Box(const Rect& r);

}  // namespace json
