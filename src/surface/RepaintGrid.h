#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <utility>

#include "DeviceGrid.h"

// The core's device grid (DeviceGrid.h) in Qt's points and rectangles.
inline QPointF ToDevice(QPointF p, double scale) {
    return {ToDevice(p.x(), scale), ToDevice(p.y(), scale)};
}
inline QPoint DevicePixel(QPointF logical, double scale) {
    const Point p = DevicePixel(PointF(logical.x(), logical.y()), scale);
    return {p.x(), p.y()};
}
inline QRect DeviceRect(const QRect& logical, double scale) {
    const Rect d =
        DeviceRect(Rect(logical.x(), logical.y(), logical.width(), logical.height()), scale);
    return QRect(QPoint(d.left(), d.top()), QPoint(d.right(), d.bottom()));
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
