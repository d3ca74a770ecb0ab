#pragma once

#include <cmath>

#include "Plain.h"

// The drawing area's raster holds `scale` device pixels per logical pixel in
// each direction, the screen's own pixels. Painting takes logical
// coordinates, where a whole number is the centre of a logical pixel; that
// point lies at scale (v + 1/2) - 1/2 in device pixels, the same place on the
// screen. At scale 1 nothing is converted.

inline double ToDevice(double v, double scale) { return scale == 1 ? v : scale * (v + 0.5) - 0.5; }
inline PointF ToDevice(PointF p, double scale) {
    return {ToDevice(p.x(), scale), ToDevice(p.y(), scale)};
}

// The device pixel nearest a logical point, halves to the even neighbour,
// as the raster rounds the ends of a segment. Far beyond any image the value
// is held at +-2^30.
inline int DeviceRound(double v) {
    constexpr double kLimit = 1 << 30;
    if (!(std::abs(v) < kLimit)) return v > 0 ? int(kLimit) : -int(kLimit);
    return int(std::nearbyint(v));
}
inline Point DevicePixel(PointF logical, double scale) {
    return {DeviceRound(ToDevice(logical.x(), scale)), DeviceRound(ToDevice(logical.y(), scale))};
}

// A logical length, such as a radius, in whole device pixels.
inline int DeviceLength(double length, double scale) { return DeviceRound(length * scale); }

// The device pixels of an image `scale` times as fine that cover the logical
// rectangle.
inline Rect DeviceRect(const Rect& logical, double scale) {
    if (scale == 1 || logical.isEmpty()) return logical;
    const int left = int(std::floor(logical.left() * scale));
    const int top = int(std::floor(logical.top() * scale));
    const int right = int(std::ceil((logical.right() + 1) * scale));
    const int bottom = int(std::ceil((logical.bottom() + 1) * scale));
    return Rect(Point(left, top), Point(right - 1, bottom - 1));
}
