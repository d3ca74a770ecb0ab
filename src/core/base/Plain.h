#pragma once

#include <cstdint>

// The plain values the core speaks in, with no toolkit's types: points and
// rectangles in pixels (y downwards) and colours as 32-bit RGB.

struct PointF {
    double x = 0, y = 0;
    bool operator==(const PointF&) const = default;
};

// A rectangle from its top-left corner; empty when either side is not positive.
struct RectF {
    double left = 0, top = 0, width = 0, height = 0;
    bool IsEmpty() const { return !(width > 0) || !(height > 0); }
    bool operator==(const RectF&) const = default;
};

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    int Right() const { return left + width - 1; }
    int Bottom() const { return top + height - 1; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const Rect&) const = default;
};

// 0xAARRGGBB; the core's colours are opaque, alpha 0xff.
using Rgb = std::uint32_t;
constexpr Rgb RgbOf(int red, int green, int blue) {
    return 0xff000000u | (Rgb(red & 0xff) << 16) | (Rgb(green & 0xff) << 8) | Rgb(blue & 0xff);
}
