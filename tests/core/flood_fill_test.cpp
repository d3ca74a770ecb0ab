// The scanline flood fill against a plain breadth-first fill, and against
// the borders the raster paints: it never crosses a width-1 line or outline.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <string>

#include "DeviceGrid.h"
#include "FloodFill.h"
#include "LineRaster.h"
#include "Raster.h"
#include "RasterReference.h"

namespace {

constexpr Rgb kBorder = 0xff000000, kFill = 0xff2060c0, kOther = 0xffe0e000, kWhite = 0xffffffff;

// Random drawings of width-1 lines and outlines in the border colour, with
// some pixels of the fill colour and of another colour about.
PixelBuffer RandomDrawing(std::mt19937& rng, const std::string& kind) {
    std::uniform_int_distribution<int> size(1, 120);
    Raster raster(size(rng), size(rng));
    const double w = raster.width(), h = raster.height();
    std::uniform_real_distribution<double> x(-0.3 * w, 1.3 * w), y(-0.3 * h, 1.3 * h);
    std::uniform_real_distribution<double> radius(0, std::max(w, h));
    std::uniform_int_distribution<int> count(1, 8);
    const Rgb colours[3] = {kBorder, kFill, kOther};
    const int n = count(rng);
    for (int i = 0; i < n; ++i) {
        const Rgb c = kind == "border-only" ? kBorder : colours[rng() % 3];
        if (kind == "circles" || (kind == "mixed" && rng() % 2)) {
            raster.Circle(x(rng), y(rng), radius(rng), c);
        } else {
            raster.Segment(x(rng), y(rng), x(rng), y(rng), c);
        }
    }
    PixelBuffer image = CopyOfPixels(raster.Pixels());
    if (kind == "noise") {
        for (int py = 0; py < image.height(); ++py) {
            for (int px = 0; px < image.width(); ++px) {
                if (rng() % 3 == 0) image.Row(py)[px] = colours[rng() % 3];
            }
        }
    }
    return image;
}

}  // namespace

// Pixels, count and changed rectangle all agree with a plain breadth-first
// fill, over random drawings of many sizes.
TEST(FloodFill, MatchesBreadthFirstFill) {
    unsigned seed = 1;
    for (const std::string kind : {"border-only", "segments", "circles", "mixed", "noise"}) {
        SCOPED_TRACE(kind);
        std::mt19937 rng(seed++);
        for (int i = 0; i < 600; ++i) {
            PixelBuffer image = RandomDrawing(rng, kind);
            PixelBuffer expected = CopyOfPixels(image);
            const Point start(int(rng() % image.width()), int(rng() % image.height()));
            const reference::FillResult want = reference::Fill(expected, start, kBorder, kFill);
            Rect changed;
            const int written = FloodFill(image, start, kBorder, kFill, &changed);
            ASSERT_TRUE(image == expected);
            ASSERT_EQ(written, want.written);
            ASSERT_EQ(changed, want.changed);
        }
    }
}

// A fill on one side of a width-1 segment across the image, or of an
// outline, leaves the other side untouched, at any slope or radius, on
// rasters of finer device pixels too.
TEST(FloodFill, NeverCrossesThinBorder) {
    const struct {
        std::string shape;
        double scale, ratio;  // ratio: device pixels per pixel of the raster
    } rows[] = {{"segment", 1, 1},   {"segment", 1e7, 1},   {"segment", 1e30, 1}, {"circle", 1, 1},
                {"segment", 1, 1.5}, {"segment", 1e7, 1.5}, {"circle", 1, 1.5},   {"segment", 1, 2},
                {"segment", 1e7, 2}, {"circle", 1, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shape + " " + std::to_string(row.scale) + " at " +
                     std::to_string(row.ratio));
        std::mt19937 rng(int(std::log10(row.scale)) + row.shape.size() + int(row.ratio * 10));
        std::uniform_real_distribution<double> unit(0, 1);
        const int iterations = row.ratio == 1 ? 800 : 300;
        for (int i = 0; i < iterations; ++i) {
            Raster raster(97, 71, row.ratio);
            const int w = raster.width(), h = raster.height();
            const PointF centre(unit(rng) * 97, unit(rng) * 71);
            // Which side of the border a device pixel centre lies on; 0 near it.
            std::function<int(PointF)> side;
            if (row.shape == "segment") {
                const double a = unit(rng) * std::numbers::pi, length = std::max(200.0, row.scale);
                const PointF d(std::cos(a) * length, std::sin(a) * length);
                double x1 = centre.x() - d.x(), y1 = centre.y() - d.y();
                double x2 = centre.x() + d.x(), y2 = centre.y() + d.y();
                raster.Segment(x1, y1, x2, y2, kBorder);
                // Far ends are rounded, so the line they give is found by
                // clipping, which is exact to a small fraction of a pixel.
                ASSERT_TRUE(ClipSegment(x1, y1, x2, y2, RectF(-10, -10, 117, 91)));
                const PointF p1 = ToDevice(PointF(x1, y1), row.ratio);
                const PointF p2 = ToDevice(PointF(x2, y2), row.ratio);
                side = [=](PointF p) {
                    const double c = ((p2.x() - p1.x()) * (p.y() - p1.y()) -
                                      (p2.y() - p1.y()) * (p.x() - p1.x())) /
                                     std::hypot(p2.x() - p1.x(), p2.y() - p1.y());
                    return std::abs(c) < 1.5 ? 0 : (c < 0 ? -1 : 1);
                };
            } else {
                const double r = std::nearbyint(1 + unit(rng) * 120);
                const PointF c(std::nearbyint(centre.x()), std::nearbyint(centre.y()));
                raster.Circle(c.x(), c.y(), r, kBorder);
                const PointF dc = DevicePixel(c, row.ratio);
                const int dr = DeviceLength(r, row.ratio);
                side = [=](PointF p) {
                    const double e = std::hypot(p.x() - dc.x(), p.y() - dc.y()) - dr;
                    return std::abs(e) < 1.5 ? 0 : (e < 0 ? -1 : 1);
                };
            }
            for (int k = 0; k < 4; ++k) {
                const Point start(int(rng() % w), int(rng() % h));
                const int from = side(start);
                if (from == 0) continue;
                PixelBuffer image = CopyOfPixels(raster.Pixels());
                FloodFill(image, start, kBorder, kFill);
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        if (side(PointF(x, y)) == -from) {
                            ASSERT_EQ(image.Pixel(x, y), kWhite);
                        }
                    }
                }
                ASSERT_EQ(image.Pixel(start), kFill);
            }
        }
    }
}

// Pixels that already have the fill colour do not stop the fill: the parts
// of the region behind them are filled too.
TEST(FloodFill, PassesThroughFillColour) {
    for (const std::string obstacle : {"line", "outline", "start"}) {
        SCOPED_TRACE(obstacle);
        Raster raster(90, 60);
        raster.Segment(0, 5, 89, 5, kBorder);  // the region is everything below row 5
        Point start(3, 50), behind(3, 8);
        if (obstacle == "line") {
            raster.Segment(0, 30, 89, 30, kFill);
        } else if (obstacle == "outline") {
            raster.Circle(40, 35, 15, kFill);
            behind = Point(40, 35);
        } else {
            raster.Segment(0, 30, 89, 30, kFill);
            start = Point(10, 30);
        }
        PixelBuffer image = CopyOfPixels(raster.Pixels());
        PixelBuffer expected = CopyOfPixels(image);
        const int want = reference::Fill(expected, start, kBorder, kFill).written;
        EXPECT_EQ(FloodFill(image, start, kBorder, kFill), want);
        EXPECT_TRUE(image == expected);
        EXPECT_EQ(image.Pixel(behind), kFill);
        EXPECT_EQ(want, 90 * (60 - 6));
    }
}

TEST(FloodFill, StartChangesNothing) {
    const struct {
        const char* name;
        Point start;
    } cases[] = {{"left-of-image", {-1, 10}},
                 {"right-of-image", {40, 10}},
                 {"above-image", {5, -1}},
                 {"below-image", {5, 30}},
                 {"on-border", {10, 10}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Raster raster(40, 30);
        raster.Segment(0, 10, 39, 10, kBorder);
        const PixelBuffer before = CopyOfPixels(raster.Pixels());
        PixelBuffer image = CopyOfPixels(raster.Pixels());
        Rect changed(1, 2, 3, 4);
        EXPECT_EQ(FloodFill(image, c.start, kBorder, kFill, &changed), 0);
        EXPECT_TRUE(changed.isEmpty());
        EXPECT_TRUE(image == before);
    }
}

// The pixels are opaque: a border or fill colour given without alpha is
// the opaque one.
TEST(FloodFill, ColoursWithoutAlphaAreOpaque) {
    const struct {
        const char* name;
        Rgb border, fill;
    } cases[] = {{"opaque", kBorder, kFill},
                 {"border-without-alpha", 0x000000, kFill},
                 {"fill-without-alpha", kBorder, kFill & 0x00ffffff}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Raster raster(50, 40);
        raster.Circle(25, 20, 12, kBorder);
        PixelBuffer image = CopyOfPixels(raster.Pixels());
        PixelBuffer expected = CopyOfPixels(image);
        const int want = reference::Fill(expected, Point(25, 20), kBorder, kFill).written;
        EXPECT_EQ(FloodFill(image, Point(25, 20), c.border, c.fill), want);
        EXPECT_TRUE(image == expected);
        EXPECT_EQ(image.Pixel(25, 20), kFill);
    }
}
