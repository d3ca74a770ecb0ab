#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <utility>

// The drawing area's raster holds `scale` device pixels per logical pixel in
// each direction, the screen's own pixels. Painting takes logical
// coordinates, where a whole number is the centre of a logical pixel; that
// point lies at scale (v + 1/2) - 1/2 in device pixels, the same place on the
// screen. At scale 1 nothing is converted.

inline double ToDevice(double v, double scale) { return scale == 1 ? v : scale * (v + 0.5) - 0.5; }
inline QPointF ToDevice(QPointF p, double scale) {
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
inline QPoint DevicePixel(QPointF logical, double scale) {
    return {DeviceRound(ToDevice(logical.x(), scale)), DeviceRound(ToDevice(logical.y(), scale))};
}

// A logical length, such as a radius, in whole device pixels.
inline int DeviceLength(double length, double scale) { return DeviceRound(length * scale); }

// The device pixels of an image `scale` times as fine that cover the logical
// rectangle.
inline QRect DeviceRect(const QRect& logical, double scale) {
    if (scale == 1 || logical.isEmpty()) return logical;
    const int left = int(std::floor(logical.left() * scale));
    const int top = int(std::floor(logical.top() * scale));
    const int right = int(std::ceil((logical.right() + 1) * scale));
    const int bottom = int(std::ceil((logical.bottom() + 1) * scale));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// Repainting at a fractional scale. A widget paints into its window's device
// pixels, and its corner, `at` logical pixels from the window's, may fall
// inside one of them: 9 logical pixels at 1.5 are 13.5 device pixels. Qt
// repaints a logical rectangle as the window's device pixels between its
// edges times the scale, rounded, while painting touches every device pixel
// it covers in part. So the logical edges of a repaint are moved out until,
// times the scale, they lie at or beyond the edges of the device pixels
// touched, whichever way Qt rounds them.

// The first and the last logical pixel of the widget whose repaint reaches
// every device pixel of the window that [from, to) in the widget's device
// pixels touches.
inline std::pair<int, int> RepaintSpan(double from, double to, double scale, int at) {
    const double corner = at * scale;
    const double first = std::floor(std::floor(corner + from) / scale) - at;
    const double end = std::ceil(std::ceil(corner + to) / scale) - at;
    // Far beyond any image, and for what is not a number, held at +-2^30.
    const auto held = [](double v) {
        constexpr double kLimit = 1 << 30;
        return int(v < kLimit ? (v > -kLimit ? v : -kLimit) : kLimit);
    };
    return {held(first), held(end) - 1};
}

// The logical pixels that cover a rectangle of the widget's device pixels,
// and with `at`, whose repaint reaches every device pixel of the window it
// touches.
inline QRect LogicalRect(const QRect& device, double scale, QPoint at = QPoint()) {
    if (scale == 1 || device.isEmpty()) return device;
    const auto [left, right] = RepaintSpan(device.left(), device.right() + 1.0, scale, at.x());
    const auto [top, bottom] = RepaintSpan(device.top(), device.bottom() + 1.0, scale, at.y());
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The logical pixels whose repaint reaches every device pixel that painting
// inside `logical`, in unrounded logical coordinates, touches. At whole
// scales, where nothing falls inside a device pixel, these are the logical
// pixels it touches.
inline QRect RepaintRect(const QRectF& logical, double scale, QPoint at = QPoint()) {
    if (logical.isEmpty()) return QRect();
    if (scale == 1) return logical.toAlignedRect();
    const auto [left, right] =
        RepaintSpan(logical.left() * scale, logical.right() * scale, scale, at.x());
    const auto [top, bottom] =
        RepaintSpan(logical.top() * scale, logical.bottom() * scale, scale, at.y());
    return QRect(QPoint(left, top), QPoint(right, bottom));
}
