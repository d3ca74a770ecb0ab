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
#include "PortableMath.h"
#include "Resampler.h"

namespace {

// Thin segments are first clipped in floating point to the image grown by
// this much on every side. That keeps the rounded end points small enough for
// exact integer stepping, while any segment whose ends lie within this margin
// is rasterised exactly as if nothing had been clipped.
constexpr double kThinMargin = double(1 << 29);

// Circles larger than this are drawn as their tangent near the image: over
// the width of any image their bulge is a small fraction of a pixel.
constexpr double kMaxRoundRadius = double(kMaxExactRadius);

Rgb Opaque(Rgb c) { return c | 0xff000000u; }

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

Raster::Raster(PixelBuffer pixels, double scale, Adopt)
    : pixels_(std::make_shared<PixelBuffer>(std::move(pixels))),
      scale_(scale > 0 && std::isfinite(scale) ? scale : 1),
      dirty_(pixels_->width(), pixels_->height()),
      ink_(dirty_),
      fillTouched_(dirty_),
      fillCovered_(dirty_) {
    dirty_.MarkAll();
    ink_.MarkAll();
}

Raster::Raster(const PixelBuffer& picture, double scale)
    : Raster(CopyOfPixels(picture), scale, Adopt{}) {}

namespace {

PixelBuffer Resampled(const PixelBuffer& from, int width, int height, Resampler& resampler) {
    PixelBuffer to = UndefinedPixels(width, height);
    if (to.IsNull() || from.IsNull()) return {};
    resampler.Resample(from, to);
    return to;
}

}  // namespace

Raster::Raster(const Raster& other, int width, int height, double scale, Resampler& resampler)
    : Raster(Resampled(other.Pixels(), width, height, resampler), scale, Adopt{}) {
    drawWidth_ = other.drawWidth_;
    fillSolid_ = other.fillSolid_;
    fillColor_ = other.fillColor_;
}

Raster::Raster(int width, int height, double scale)
    : Raster(WhitePixels(DeviceSize(width, scale), DeviceSize(height, scale)), scale, Adopt{}) {
    ink_.Reset();  // it starts white
}

PixelBuffer* Raster::Writable() {
    // Pixels that someone still holds (the screen's first showing) are left
    // to them, and the raster goes on in memory of its own, as it began.
    // Without memory for that, they are asked to let go instead.
    if (pixels_->IsNull()) return nullptr;
    if (pixels_.use_count() > 1) {
        PixelBuffer own = CopyOfPixels(*pixels_);
        if (!own.IsNull()) {
            pixels_ = std::make_shared<PixelBuffer>(std::move(own));
        } else if (NoMemoryToUnshare) {
            NoMemoryToUnshare();
        }
        // Never written while shared: whoever holds them would see the
        // raster change under them.
        if (pixels_.use_count() > 1) return nullptr;
    }
    return pixels_.get();
}

void Raster::Fill(Rgb color) {
    PixelBuffer* const pixels = Writable();
    if (!pixels) return;
    const uint32_t c = Opaque(color);
    dirty_.MarkAll();
    if (c == kWhitePixel) {
        // White is all bytes 0xff, and the rows are contiguous.
        std::memset(pixels->Bits(), 0xff, pixels->SizeInBytes());
        ink_.Reset();
    } else {
        pixels->Fill(c);
        ink_.MarkAll();
    }
}

void Raster::ClearInk() {
    PixelBuffer* const pixels = Writable();
    if (!pixels) return;
    uint8_t* const bits = pixels->Bits();
    const std::ptrdiff_t bpl = pixels->Stride();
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
    PixelBuffer* const pixels = Writable();
    if (!pixels) return;
    uint8_t* const bits = pixels->Bits();
    const std::ptrdiff_t bpl = pixels->Stride();
    walk([&](int x, int y) {
        reinterpret_cast<uint32_t*>(bits + y * bpl)[x] = c;
        dirty_.Mark(y, x);
        if (c != kWhitePixel) ink_.Mark(y, x);
    });
}

template <class Walk>
void Raster::FillAllSpans(uint32_t c, Walk&& walk) {
    PixelBuffer* const pixels = Writable();
    if (!pixels) return;
    uint8_t* const bits = pixels->Bits();
    const std::ptrdiff_t bpl = pixels->Stride();
    walk([&](int y, int left, int right) {
        auto* row = reinterpret_cast<uint32_t*>(bits + y * bpl);
        std::fill(row + left, row + right + 1, c);
        MarkSpan(y, left, right, c);
    });
}

void Raster::Segment(double x1, double y1, double x2, double y2, Rgb color) {
    if (IsNull() || !AllFinite({x1, y1, x2, y2})) return;
    if (scale_ != 1) {
        const double w = width() / scale_, h = height() / scale_;
        const RectF near(-kLogicalMargin, -kLogicalMargin, w + 2 * kLogicalMargin,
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

void Raster::DeviceSegment(double x1, double y1, double x2, double y2, Pen pen, Rgb color) {
    const uint32_t c = Opaque(color);
    const Rect clip = pixels_->rect();
    if (pen.thin) {
        const RectF bounds(-kThinMargin, -kThinMargin, width() - 1 + 2 * kThinMargin,
                           height() - 1 + 2 * kThinMargin);
        if (!ClipSegment(x1, y1, x2, y2, bounds)) return;
        const Point a(int(std::nearbyint(x1)), int(std::nearbyint(y1)));
        const Point b(int(std::nearbyint(x2)), int(std::nearbyint(y2)));
        PlotAll(c, [&](auto plot) { ForEachLinePixel(a, b, clip, plot); });
    } else {
        const Capsule capsule = MakeCapsule(x1, y1, x2, y2, pen.width, pen.shift, clip);
        FillAllSpans(c, [&](auto span) { ForEachCapsuleSpan(capsule, clip, span); });
    }
}

void Raster::Circle(double cx, double cy, double r, Rgb color) {
    if (IsNull() || !AllFinite({cx, cy, r}) || r < 0) return;
    if (scale_ != 1) {
        const double shift = drawWidth_ == 1 ? 0 : EvenWidthShift(drawWidth_);
        cx = ToDevice(cx - shift, scale_);
        cy = ToDevice(cy - shift, scale_);
        r *= scale_;
        if (!AllFinite({cx, cy, r})) return;
    }
    DeviceCircle(cx, cy, r, DevicePen(), color);
}

void Raster::DeviceCircle(double cx, double cy, double r, Pen pen, Rgb color) {
    // Nothing to do when the outline passes wholly outside or wholly around
    // the image.
    const double reach = pen.width / 2.0 + 2;
    const double right = width() - 1, bottom = height() - 1;
    const double nx = cx - std::clamp(cx, 0.0, right), ny = cy - std::clamp(cy, 0.0, bottom);
    const double fx = std::max(std::abs(cx), std::abs(cx - right));
    const double fy = std::max(std::abs(cy), std::abs(cy - bottom));
    if (PortableHypot(nx, ny) > r + reach || PortableHypot(fx, fy) < r - reach) return;

    if (r > kMaxRoundRadius) {
        const double mx = right / 2, my = bottom / 2;
        const double vx = mx - cx, vy = my - cy, d = PortableHypot(vx, vy);
        const double px = cx + vx * (r / d), py = cy + vy * (r / d);
        const double half = PortableHypot(right, bottom) + reach;
        DeviceSegment(px - vy / d * half, py + vx / d * half, px + vy / d * half,
                      py - vx / d * half, pen, color);
        return;
    }
    const uint32_t c = Opaque(color);
    const Rect clip = pixels_->rect();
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

void Raster::LineBetween(Point from, Point to, Rgb color) {
    if (IsNull()) return;
    PlotAll(Opaque(color), [&](auto plot) { ForEachLinePixel(from, to, pixels_->rect(), plot); });
}

void Raster::CircleAround(Point centre, int radius, Rgb color) {
    if (IsNull() || radius < 0) return;
    PlotAll(Opaque(color), [&](auto plot) {
        ForEachCirclePixel(centre.x(), centre.y(), radius, pixels_->rect(), plot);
    });
}

int Raster::FloodFill(int x, int y, Rgb border) {
    return FloodFillAt(DevicePixel(PointF(x, y), scale_), border);
}

int Raster::FloodFillAt(Point start, Rgb border) {
    if (!fillSolid_) return 0;
    const uint32_t c = Opaque(fillColor_);
    PixelBuffer* const pixels = Writable();
    if (!pixels) return 0;
    int n = 0;
    try {
        n = ::FloodFill(*pixels, start, Opaque(border), c, nullptr,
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
