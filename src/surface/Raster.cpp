#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "FloodFill.h"
#include "LineRaster.h"

namespace {

// Thin segments are first clipped in floating point to the image grown by
// this much on every side. That keeps the rounded end points small enough for
// exact integer stepping, while any segment whose ends lie within this margin
// is rasterised exactly as if nothing had been clipped.
constexpr double kThinMargin = double(1 << 29);

// Circles larger than this are drawn as their tangent near the image: over
// the width of any image their bulge is a small fraction of a pixel.
constexpr double kMaxRoundRadius = double(kMaxExactRadius);

QRgb Opaque(QRgb c) { return c | 0xff000000u; }

bool AllFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Collects the bounding box of painted pixels.
struct Extent {
    int left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    void Add(int y, int a, int b) {
        left = std::min(left, a);
        right = std::max(right, b);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    QRect Rect() const {
        return left > right ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    }
};

}  // namespace

Raster::Raster(int width, int height) : image_(width, height, QImage::Format_RGB32) { Clear(); }

void Raster::Clear() {
    if (image_.isNull()) return;
    // White is all bytes 0xff, and the rows of a 32-bit image are contiguous.
    std::memset(image_.bits(), 0xff, static_cast<size_t>(image_.sizeInBytes()));
    MarkDirty(image_.rect());
}

void Raster::SetDrawWidth(int pixels) { drawWidth_ = std::max(pixels, 1); }

void Raster::Segment(double x1, double y1, double x2, double y2, QRgb color) {
    if (image_.isNull() || !AllFinite({x1, y1, x2, y2})) return;
    const uint32_t c = Opaque(color);
    uchar* const bits = image_.bits();
    const qsizetype bpl = image_.bytesPerLine();
    auto row = [&](int y) { return reinterpret_cast<uint32_t*>(bits + y * bpl); };
    Extent extent;
    if (drawWidth_ == 1) {
        const QRectF bounds(-kThinMargin, -kThinMargin, width() - 1 + 2 * kThinMargin,
                            height() - 1 + 2 * kThinMargin);
        if (!ClipSegment(x1, y1, x2, y2, bounds)) return;
        const QPoint a(int(std::nearbyint(x1)), int(std::nearbyint(y1)));
        const QPoint b(int(std::nearbyint(x2)), int(std::nearbyint(y2)));
        ForEachLinePixel(a, b, image_.rect(), [&](int x, int y) {
            row(y)[x] = c;
            extent.Add(y, x, x);
        });
    } else {
        ForEachCapsuleSpan(x1, y1, x2, y2, drawWidth_, image_.rect(), [&](int y, int a, int b) {
            std::fill(row(y) + a, row(y) + b + 1, c);
            extent.Add(y, a, b);
        });
    }
    MarkDirty(extent.Rect());
}

void Raster::Circle(double cx, double cy, double r, QRgb color) {
    if (image_.isNull() || !AllFinite({cx, cy, r}) || r < 0) return;
    // Nothing to do when the outline passes wholly outside or wholly around
    // the image.
    const double reach = drawWidth_ / 2.0 + 2;
    const double right = width() - 1, bottom = height() - 1;
    const double nx = cx - std::clamp(cx, 0.0, right), ny = cy - std::clamp(cy, 0.0, bottom);
    const double fx = std::max(std::abs(cx), std::abs(cx - right));
    const double fy = std::max(std::abs(cy), std::abs(cy - bottom));
    if (std::hypot(nx, ny) > r + reach || std::hypot(fx, fy) < r - reach) return;

    if (r > kMaxRoundRadius) {
        const double mx = right / 2, my = bottom / 2;
        const double vx = mx - cx, vy = my - cy, d = std::hypot(vx, vy);
        const double px = cx + vx * (r / d), py = cy + vy * (r / d);
        const double half = std::hypot(right, bottom) + reach;
        Segment(px - vy / d * half, py + vx / d * half, px + vy / d * half, py - vx / d * half,
                color);
        return;
    }
    const uint32_t c = Opaque(color);
    uchar* const bits = image_.bits();
    const qsizetype bpl = image_.bytesPerLine();
    auto row = [&](int y) { return reinterpret_cast<uint32_t*>(bits + y * bpl); };
    Extent extent;
    if (drawWidth_ == 1) {
        const auto x = static_cast<int64_t>(std::nearbyint(cx));
        const auto y = static_cast<int64_t>(std::nearbyint(cy));
        const auto radius = static_cast<int64_t>(std::nearbyint(r));
        ForEachCirclePixel(x, y, radius, image_.rect(), [&](int px, int py) {
            row(py)[px] = c;
            extent.Add(py, px, px);
        });
    } else {
        ForEachRingSpan(cx, cy, r, drawWidth_, image_.rect(), [&](int y, int a, int b) {
            std::fill(row(y) + a, row(y) + b + 1, c);
            extent.Add(y, a, b);
        });
    }
    MarkDirty(extent.Rect());
}

int Raster::FloodFill(int x, int y, QRgb border) {
    if (!fillSolid_) return 0;
    QRect changed;
    const int n = ::FloodFill(image_, QPoint(x, y), Opaque(border), Opaque(fillColor_), &changed);
    MarkDirty(changed);
    return n;
}

QRect Raster::TakeDirty() {
    const QRect r = dirty_;
    dirty_ = QRect();
    return r;
}
