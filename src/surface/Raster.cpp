#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "DeviceGrid.h"
#include "FloodFill.h"
#include "LineRaster.h"
#include "PixelMemory.h"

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

constexpr uint32_t kWhitePixel = 0xffffffffu;

bool AllFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Far ends of a shape on a finer raster are first brought this near the area
// in logical pixels, so that their device coordinates stay exact; anything
// within it is painted as if nothing had been clipped.
constexpr double kLogicalMargin = double(1 << 26);

int DeviceSize(int logical, double scale) {
    return scale == 1 ? logical : std::max(0, int(std::lround(logical * scale)));
}

}  // namespace

Raster::Raster(QImage pixels, double scale, Adopt)
    : image_(std::move(pixels)),
      scale_(scale > 0 && std::isfinite(scale) ? scale : 1),
      dirty_(image_.width(), image_.height()),
      ink_(dirty_),
      fillTouched_(dirty_),
      fillCovered_(dirty_) {
    image_.setDevicePixelRatio(1);
    dirty_.MarkAll();
    ink_.MarkAll();
}

Raster::Raster(const QImage& picture, double scale)
    : Raster(CopyToPixelImage(picture), scale, Adopt{}) {}

Raster::Raster(const Raster& other, QSize size, double scale)
    : Raster(ScaledToPixelImage(other.image_, size), scale, Adopt{}) {
    drawWidth_ = other.drawWidth_;
    fillSolid_ = other.fillSolid_;
    fillColor_ = other.fillColor_;
}

Raster::Raster(int width, int height, double scale)
    : Raster(NewPixelImage(DeviceSize(width, scale), DeviceSize(height, scale)), scale, Adopt{}) {
    ink_.Reset();  // it starts white
}

uchar* Raster::Bits() {
    // A copy that the screen still shows is left to it, and the raster goes
    // on in memory of its own, as it began. Without memory for that, the
    // screen lets go of its copy instead.
    if (image_.isNull()) return nullptr;
    if (!image_.isDetached()) {
        QImage own = CopyToPixelImage(image_);
        if (!own.isNull()) {
            image_ = std::move(own);
        } else if (NoMemoryToUnshare) {
            NoMemoryToUnshare();
        }
        // Qt would copy a shared image for the write, and hand out null
        // where that copy fails.
        if (!image_.isDetached()) return nullptr;
    }
    return image_.bits();
}

void Raster::Fill(QRgb color) {
    uchar* const bits = Bits();
    if (!bits) return;
    const uint32_t c = Opaque(color);
    dirty_.MarkAll();
    if (c == kWhitePixel) {
        // White is all bytes 0xff, and the rows of a 32-bit image are contiguous.
        std::memset(bits, 0xff, static_cast<size_t>(image_.sizeInBytes()));
        ink_.Reset();
    } else {
        image_.fill(c);
        ink_.MarkAll();
    }
}

void Raster::ClearInk() {
    uchar* const bits = Bits();
    if (!bits) return;
    const qsizetype bpl = image_.bytesPerLine();
    ink_.ForEachRun([&](int y, int left, int right) {
        std::memset(bits + y * bpl + left * 4, 0xff, size_t(right - left + 1) * 4);
    });
    dirty_.Merge(ink_);
    ink_.Reset();
}

void Raster::SetDrawWidth(int pixels) { drawWidth_ = std::max(pixels, 1); }

Raster::Pen Raster::DevicePen() const {
    // On a finer raster the even widths' shift is made in logical pixels,
    // before the conversion, so a stroke covers the device pixels of the
    // logical pixels it covers at scale 1.
    // A width like 4.5 reaches exactly to pixel centres on both sides of a
    // centre between pixels; moving the centre by a trifle keeps one of them,
    // so that an axis-aligned stroke is as wide as the pen.
    constexpr double kTieShift = 1.0 / 1024;
    if (scale_ != 1) return {drawWidth_ == 1, drawWidth_ * scale_, kTieShift};
    return {drawWidth_ == 1, double(drawWidth_), EvenWidthShift(drawWidth_)};
}

template <class Walk>
void Raster::PlotAll(uint32_t c, Walk&& walk) {
    uchar* const bits = Bits();
    if (!bits) return;
    const qsizetype bpl = image_.bytesPerLine();
    walk([&](int x, int y) {
        reinterpret_cast<uint32_t*>(bits + y * bpl)[x] = c;
        dirty_.Mark(y, x);
        if (c != kWhitePixel) ink_.Mark(y, x);
    });
}

template <class Walk>
void Raster::FillAllSpans(uint32_t c, Walk&& walk) {
    uchar* const bits = Bits();
    if (!bits) return;
    const qsizetype bpl = image_.bytesPerLine();
    walk([&](int y, int left, int right) {
        auto* row = reinterpret_cast<uint32_t*>(bits + y * bpl);
        std::fill(row + left, row + right + 1, c);
        MarkSpan(y, left, right, c);
    });
}

void Raster::Segment(double x1, double y1, double x2, double y2, QRgb color) {
    if (image_.isNull() || !AllFinite({x1, y1, x2, y2})) return;
    if (scale_ != 1) {
        const double w = width() / scale_, h = height() / scale_;
        const QRectF near(-kLogicalMargin, -kLogicalMargin, w + 2 * kLogicalMargin,
                          h + 2 * kLogicalMargin);
        if (!ClipSegment(x1, y1, x2, y2, near)) return;
        const double shift = drawWidth_ == 1 ? 0 : EvenWidthShift(drawWidth_);
        x1 = ToDevice(x1 - shift, scale_);
        y1 = ToDevice(y1 - shift, scale_);
        x2 = ToDevice(x2 - shift, scale_);
        y2 = ToDevice(y2 - shift, scale_);
    }
    DeviceSegment(x1, y1, x2, y2, DevicePen(), color);
}

void Raster::DeviceSegment(double x1, double y1, double x2, double y2, Pen pen, QRgb color) {
    const uint32_t c = Opaque(color);
    const QRect clip = image_.rect();
    if (pen.thin) {
        const QRectF bounds(-kThinMargin, -kThinMargin, width() - 1 + 2 * kThinMargin,
                            height() - 1 + 2 * kThinMargin);
        if (!ClipSegment(x1, y1, x2, y2, bounds)) return;
        const QPoint a(int(std::nearbyint(x1)), int(std::nearbyint(y1)));
        const QPoint b(int(std::nearbyint(x2)), int(std::nearbyint(y2)));
        PlotAll(c, [&](auto plot) { ForEachLinePixel(a, b, clip, plot); });
    } else {
        const Capsule capsule = MakeCapsule(x1, y1, x2, y2, pen.width, pen.shift, clip);
        FillAllSpans(c, [&](auto span) { ForEachCapsuleSpan(capsule, clip, span); });
    }
}

void Raster::Circle(double cx, double cy, double r, QRgb color) {
    if (image_.isNull() || !AllFinite({cx, cy, r}) || r < 0) return;
    if (scale_ != 1) {
        const double shift = drawWidth_ == 1 ? 0 : EvenWidthShift(drawWidth_);
        cx = ToDevice(cx - shift, scale_);
        cy = ToDevice(cy - shift, scale_);
        r *= scale_;
        if (!AllFinite({cx, cy, r})) return;
    }
    DeviceCircle(cx, cy, r, DevicePen(), color);
}

void Raster::DeviceCircle(double cx, double cy, double r, Pen pen, QRgb color) {
    // Nothing to do when the outline passes wholly outside or wholly around
    // the image.
    const double reach = pen.width / 2.0 + 2;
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
        DeviceSegment(px - vy / d * half, py + vx / d * half, px + vy / d * half,
                      py - vx / d * half, pen, color);
        return;
    }
    const uint32_t c = Opaque(color);
    const QRect clip = image_.rect();
    if (pen.thin) {
        const auto x = static_cast<int64_t>(std::nearbyint(cx));
        const auto y = static_cast<int64_t>(std::nearbyint(cy));
        const auto radius = static_cast<int64_t>(std::nearbyint(r));
        PlotAll(c, [&](auto plot) { ForEachCirclePixel(x, y, radius, clip, plot); });
    } else {
        const Ring ring = MakeRing(cx, cy, r, pen.width, pen.shift, clip);
        FillAllSpans(c, [&](auto span) { ForEachRingSpan(ring, clip, span); });
    }
}

void Raster::LineBetween(QPoint from, QPoint to, QRgb color) {
    if (image_.isNull()) return;
    PlotAll(Opaque(color), [&](auto plot) { ForEachLinePixel(from, to, image_.rect(), plot); });
}

void Raster::CircleAround(QPoint centre, int radius, QRgb color) {
    if (image_.isNull() || radius < 0) return;
    PlotAll(Opaque(color), [&](auto plot) {
        ForEachCirclePixel(centre.x(), centre.y(), radius, image_.rect(), plot);
    });
}

int Raster::FloodFill(int x, int y, QRgb border) {
    return FloodFillAt(DevicePixel(QPointF(x, y), scale_), border);
}

int Raster::FloodFillAt(QPoint start, QRgb border) {
    if (!fillSolid_) return 0;
    const uint32_t c = Opaque(fillColor_);
    if (!Bits()) return 0;
    int n = 0;
    try {
        n = ::FloodFill(image_, start, Opaque(border), c, nullptr,
                        {&fillTouched_, c == kWhitePixel ? &fillCovered_ : nullptr});
    } catch (const std::bad_alloc&) {
        // The fill's scratch memory could not be had: it stops there, and
        // the tiles of what it painted are kept as always.
    }
    dirty_.Merge(fillTouched_);
    if (c == kWhitePixel) {
        ink_.Remove(fillCovered_);
        fillCovered_.Reset();
    } else {
        ink_.Merge(fillTouched_);
    }
    fillTouched_.Reset();
    return n;
}

void Raster::MarkSpan(int y, int left, int right, uint32_t color) {
    dirty_.Mark(y, left, right);
    if (color == kWhitePixel) {
        ink_.Unmark(y, left, right);
    } else {
        ink_.Mark(y, left, right);
    }
}

void Raster::MoveDirtyInto(DirtyTiles& into) {
    into.Merge(dirty_);
    dirty_.Reset();
}
