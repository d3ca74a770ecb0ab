/*
 * Turns single values into JSON text, which callers join into objects by hand; Quote does the
 * escaping for the other functions' texts.
 */
#include "Json.h"

#include <cmath>
#include <cstdio>

namespace json {

std::string Quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
        // characters below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

std::string Number(double value) {
    if (!std::isfinite(value)) return "null";
    // 17 significant digits give the same double back.
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string Colour(Rgb rgb) {
    char text[8];
    // The mask drops the alpha byte: "#", six digits and the closing zero just fill the 8 bytes.
    std::snprintf(text, sizeof text, "#%06x", unsigned(rgb & 0xffffffu));
    return Quote(text);
}

std::string Font(const TextFont& font) {
    return "{\"face\":" + Quote(font.face) + ",\"points\":" + Number(font.points) +
           ",\"bold\":" + (font.bold ? "true" : "false") +
           ",\"anyText\":" + (font.anyText ? "true" : "false") + "}";
}

std::string Box(const Rect& r) {
    return "[" + std::to_string(r.left()) + "," + std::to_string(r.top()) + "," +
           std::to_string(r.width()) + "," + std::to_string(r.height()) + "]";
}

}  // namespace json
