// The raster's painting against its exact rasterisations and plain
// references: what each shape covers, at every ratio, how far-off and
// non-finite arguments are handled, and which tiles painting marks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <set>
#include <string>

#include "DeviceGrid.h"
#include "LineRaster.h"
#include "Raster.h"
#include "RasterReference.h"
#include "TileProbes.h"

using reference::PixelSet;

namespace {

constexpr Rgb kWhite = 0xffffffff, kRed = 0xffd02020, kBlue = 0xff2020d0, kBlack = 0xff000000;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

PixelSet PaintedOnWhite(const Raster& r) {
    PixelSet s;
    const PixelBuffer& p = r.Pixels();
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (p.Pixel(x, y) != kWhite) s.insert({x, y});
    return s;
}

using TileSet = std::set<std::pair<int, int>>;  // (tile column, row)

// The tiles that hold the given pixels.
TileSet TilesOf(const PixelSet& pixels, int tileShift) {
    TileSet tiles;
    for (const auto& [x, y] : pixels) tiles.insert({x >> tileShift, y});
    return tiles;
}

// The tiles marked dirty, each checked to lie inside the image.
TileSet TilesOf(const DirtyTiles& dirty) {
    TileSet tiles;
    dirty.ForEachRun([&](int y, int left, int right) {
        if (y < 0 || y >= dirty.height() || left < 0 || right >= dirty.width())
            tiles.insert({-1, -1});
        for (int x = left; x <= right; x += 1 << dirty.TileShift())
            tiles.insert({x >> dirty.TileShift(), y});
    });
    return tiles;
}

// The ratios of the screens the raster is checked at: plain, and the two
// finer rasters of common desktop scales.
const double kScales[] = {1, 1.5, 2};

PixelSet LineInImage(Point a, Point b, const Rect& image) {
    PixelSet s;
    ForEachLinePixel(a, b, image, [&](int x, int y) { s.insert({x, y}); });
    return s;
}

// One random shape with the raster's current width, repeatable in any colour.
struct Shape {
    bool circle;
    double a, b, c, d;
    void Paint(Raster& r, Rgb colour) const {
        if (circle) {
            r.Circle(a, b, c, colour);
        } else {
            r.Segment(a, b, c, d, colour);
        }
    }
};

// A raster of `width` x `height` device pixels that starts all `colour`.
PixelBuffer Filled(int width, int height, Rgb colour) {
    PixelBuffer p = WhitePixels(width, height);
    p.Fill(colour);
    return p;
}

}  // namespace

TEST(Raster, ClearWhitensEverything) {
    for (const auto& [width, height] : {std::pair(1, 1), std::pair(7, 3), std::pair(806, 630)}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Raster r(Filled(width, height, kRed));
        ASSERT_FALSE(r.IsNull());
        EXPECT_EQ(r.width(), width);
        EXPECT_EQ(r.height(), height);
        EXPECT_EQ(r.Pixels().Pixel(0, 0), kRed);
        EXPECT_EQ(TakeDirty(r).Bounds(), Rect(0, 0, width, height));
        r.Clear();
        EXPECT_TRUE(PaintedOnWhite(r).empty());
        EXPECT_EQ(TakeDirty(r).Bounds(), Rect(0, 0, width, height));
        EXPECT_TRUE(TakeDirty(r).IsEmpty());
    }
}

TEST(Raster, DrawWidth) {
    const struct { int requested, kept; } cases[] = {{-5, 1}, {0, 1}, {1, 1}, {15, 15}};
    for (const auto& c : cases) {
        Raster r(10, 10);
        r.SetDrawWidth(c.requested);
        EXPECT_EQ(r.DrawWidth(), c.kept) << c.requested;
    }
}

// Width-1 shapes are the exact rasterisations of the rounded arguments.
TEST(Raster, ThinShapesRoundToNearest) {
    const struct {
        const char* name;
        bool circle;
        double given[4];
        int rounded[4];  // circles: centre, then radius
    } cases[] = {
        {"segment-halves-to-even", false, {2.5, 3.5, 10.5, 7.5}, {2, 4, 10, 8}},
        {"segment-negative-half", false, {-0.5, 4.49, 30.51, -1.5}, {0, 4, 31, -2}},
        {"segment-outside-ends", false, {-20.5, 11.5, 60.5, 3.5}, {-20, 12, 60, 4}},
        {"circle-halves-to-even", true, {20.5, 15.5, 7.5, 0}, {20, 16, 8, 0}},
        {"circle-below-half", true, {19.49, 14.51, 6.49, 0}, {19, 15, 6, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Raster r(40, 30);
        PixelSet expected;
        if (c.circle) {
            r.Circle(c.given[0], c.given[1], c.given[2], kRed);
            ForEachCirclePixel(c.rounded[0], c.rounded[1], c.rounded[2], r.Pixels().rect(),
                               [&](int x, int y) {
                                   expected.insert({x, y});
                               });
        } else {
            r.Segment(c.given[0], c.given[1], c.given[2], c.given[3], kRed);
            expected = LineInImage({c.rounded[0], c.rounded[1]}, {c.rounded[2], c.rounded[3]},
                                   r.Pixels().rect());
        }
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(PaintedOnWhite(r), expected);
    }
}

// The same arguments in another colour cover exactly the same pixels, so
// painting them again in white restores a white raster.
TEST(Raster, RepaintingCoversSamePixels) {
    for (double scale : kScales) {
        for (int width : {1, 3, 6, 15, 20}) {
            for (bool circles : {false, true}) {
                SCOPED_TRACE(std::string(circles ? "circles" : "segments") + " width " +
                             std::to_string(width) + " at " + std::to_string(scale));
                std::mt19937 rng(width * 2 + circles);
                std::uniform_real_distribution<double> x(-150, 450), y(-100, 300), radius(0, 400);
                Raster r(300, 200, scale);
                r.SetDrawWidth(width);
                // Fewer shapes on the finer rasters, whose pictures are larger.
                const int shapes = scale == 1 ? 300 : 80;
                for (int i = 0; i < shapes; ++i) {
                    const Shape s{circles, x(rng), y(rng), circles ? radius(rng) : x(rng), y(rng)};
                    s.Paint(r, kRed);
                    const PixelSet red = PaintedOnWhite(r);
                    s.Paint(r, kBlue);
                    ASSERT_EQ(PaintedOnWhite(r), red);
                    ASSERT_EQ(reference::OfColour(r.Pixels(), kBlue), red);
                    s.Paint(r, kWhite);
                    ASSERT_TRUE(PaintedOnWhite(r).empty());
                }
            }
        }
    }
}

// On a finer raster a width-1 shape is the one-pixel curve of its ends,
// centre and radius in device pixels: 8-connected, one pixel per step.
TEST(Raster, ThinShapesAreDevicePixelCurves) {
    for (double scale : kScales) {
        for (bool circle : {false, true}) {
            SCOPED_TRACE(std::string(circle ? "circle" : "segment") + " at " +
                         std::to_string(scale));
            std::mt19937 rng(int(scale * 10) + circle);
            std::uniform_real_distribution<double> x(-20, 140), y(-20, 110), radius(0, 90);
            for (int i = 0; i < 100; ++i) {
                Raster r(120, 90, scale);
                PixelSet expected;
                const auto add = [&](int px, int py) { expected.insert({px, py}); };
                if (circle) {
                    const double cx = x(rng), cy = y(rng), radiusGiven = radius(rng);
                    r.Circle(cx, cy, radiusGiven, kRed);
                    const Point c = DevicePixel(PointF(cx, cy), scale);
                    ForEachCirclePixel(c.x(), c.y(), DeviceLength(radiusGiven, scale),
                                       r.Pixels().rect(), add);
                } else {
                    const PointF a(x(rng), y(rng)), b(x(rng), y(rng));
                    r.Segment(a.x(), a.y(), b.x(), b.y(), kRed);
                    ForEachLinePixel(DevicePixel(a, scale), DevicePixel(b, scale),
                                     r.Pixels().rect(), add);
                }
                ASSERT_EQ(PaintedOnWhite(r), expected);
                if (!circle) {
                    ASSERT_TRUE(reference::EightConnected(expected));
                }
            }
        }
    }
}

TEST(Raster, NonFiniteArgumentsPaintNothing) {
    const struct {
        const char* name;
        bool circle;
        double args[4];
    } cases[] = {
        {"segment-nan-start", false, {kNaN, 5, 20, 20}},
        {"segment-infinite-end", false, {5, 5, 20, kInf}},
        {"segment-minus-infinity", false, {-kInf, 5, kInf, 5}},
        {"circle-nan-centre", true, {10, kNaN, 5, 0}},
        {"circle-infinite-radius", true, {10, 10, kInf, 0}},
        {"circle-negative-radius", true, {10, 10, -3, 0}},
    };
    for (int width : {1, 6}) {
        for (const auto& c : cases) {
            for (double scale : kScales) {
                SCOPED_TRACE(std::string(c.name) + " width " + std::to_string(width) + " at " +
                             std::to_string(scale));
                Raster r(30, 30, scale);
                r.SetDrawWidth(width);
                TakeDirty(r);
                const Shape s{c.circle, c.args[0], c.args[1], c.args[2], c.args[3]};
                s.Paint(r, kRed);
                EXPECT_TRUE(PaintedOnWhite(r).empty());
                EXPECT_TRUE(TakeDirty(r).IsEmpty());
            }
        }
    }
}

// Ends far out on a line give exactly the pixels of the same line with ends
// just outside the image.
TEST(Raster, FarEndsMatchNearEnds) {
    for (double distance : {1e3, 1e5, 1e7, 1e8}) {
        SCOPED_TRACE(distance);
        std::mt19937 rng{static_cast<unsigned>(distance)};
        std::uniform_int_distribution<int> px(0, 199), py(0, 149), step(-40, 40);
        for (int i = 0; i < 300; ++i) {
            const Point p(px(rng), py(rng)), d(step(rng), step(rng));
            if (d.x() == 0 && d.y() == 0) continue;
            const double len = std::hypot(d.x(), d.y());
            const int kFar = int(distance / len) + 1, kNear = int(260 / len) + 1;
            Raster far(200, 150), near(200, 150);
            far.Segment(p.x() - kFar * d.x(), p.y() - kFar * d.y(), p.x() + kFar * d.x(),
                        p.y() + kFar * d.y(), kRed);
            near.Segment(p.x() - kNear * d.x(), p.y() - kNear * d.y(), p.x() + kNear * d.x(),
                         p.y() + kNear * d.y(), kRed);
            ASSERT_TRUE(far.Pixels() == near.Pixels());
            ASSERT_FALSE(PaintedOnWhite(far).empty());
        }
    }
}

// However far the ends, the painted part is an 8-connected line across the
// image, within rounding of the line through the given ends.
TEST(Raster, AstronomicEndsStayOnTheirLine) {
    for (double distance : {1e12, 1e20, 1e30, 1e300, std::numeric_limits<double>::max()}) {
        SCOPED_TRACE(distance);
        std::mt19937 rng(int(std::log10(distance)));
        std::uniform_real_distribution<double> unit(0, 1);
        for (int i = 0; i < 300; ++i) {
            const double a = unit(rng) * 2 * std::numbers::pi;
            const double cx = 20 + unit(rng) * 160, cy = 20 + unit(rng) * 110;
            // Both ends far, or only one. Beyond some 1e28 pixels from both
            // ends the line's place is not known to a pixel any more; it
            // must still be one connected piece.
            const bool bothFar = i % 2;
            const double back = bothFar ? distance : 0;
            double x1 = cx - std::cos(a) * back, y1 = cy - std::sin(a) * back;
            double x2 = cx + std::cos(a) * distance, y2 = cy + std::sin(a) * distance;
            Raster r(200, 150);
            r.Segment(x1, y1, x2, y2, kRed);
            const PixelSet line = PaintedOnWhite(r);
            ASSERT_TRUE(reference::EightConnected(line));
            if (bothFar && distance > 1e30) continue;
            ASSERT_FALSE(line.empty());
            double ix1 = x1, iy1 = y1, ix2 = x2, iy2 = y2;  // the part well inside
            const bool inside = ClipSegment(ix1, iy1, ix2, iy2, RectF(0.5, 0.5, 198, 148));
            ASSERT_TRUE(ClipSegment(x1, y1, x2, y2, RectF(-1, -1, 202, 152)));
            const double len = std::hypot(x2 - x1, y2 - y1);
            for (const auto& [x, y] : line) {
                const double off = std::abs((x2 - x1) * (y - y1) - (y2 - y1) * (x - x1)) / len;
                ASSERT_LE(off, 1.5);
            }
            // One pixel per step along the major axis.
            auto steps = [](double a, double b, double c, double d) {
                return std::max(std::abs(c - a), std::abs(d - b));
            };
            ASSERT_LE(double(line.size()), steps(x1, y1, x2, y2) + 2);
            if (inside) {
                ASSERT_GE(double(line.size()), steps(ix1, iy1, ix2, iy2) - 1);
            }
        }
    }
}

// Huge circles paint only the arc through the image, as a connected piece of
// outline across it.
TEST(Raster, FarCircles) {
    const struct {
        const char* name;
        double cx, cy, r;
        bool crosses;
    } cases[] = {
        {"radius-1e9-misses", 100 + 1e9 + 300, 75, 1e9, false},
        {"radius-1e9-encloses", 100, 75, 1e9, false},
        {"radius-1e9-crosses", 100 + 1e9, 75, 1e9, true},
        {"radius-1e15-crosses", 75, 100 + 1e15, 1e15, true},
        {"radius-1e30-crosses", 1e30, 75, 1e30, true},
        {"small-circle-far-away", 1e30, -1e30, 5, false},
    };
    for (int width : {1, 6}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " width " + std::to_string(width));
            Raster r(200, 150);
            r.SetDrawWidth(width);
            TakeDirty(r);
            r.Circle(c.cx, c.cy, c.r, kRed);
            const PixelSet arc = PaintedOnWhite(r);
            EXPECT_EQ(TilesOf(TakeDirty(r)), TilesOf(arc, r.Dirty().TileShift()));
            EXPECT_EQ(!arc.empty(), c.crosses);
            if (!c.crosses) continue;
            EXPECT_TRUE(reference::EightConnected(arc));
            const Rect bounds = reference::Bounds(arc);
            EXPECT_TRUE(bounds.width() == 200 || bounds.height() == 150);
        }
    }
}

// Exactly the tiles of the changed pixels are dirty: none missed, and none
// that were not written.
TEST(Raster, DirtyCoversWhatWasPainted) {
    const struct {
        std::string what;
        int width;
    } cases[] = {{"segment", 1}, {"segment", 15}, {"circle", 1},
                 {"circle", 6},  {"fill", 1},     {"outside", 3}};
    for (double scale : kScales) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what + " width " + std::to_string(c.width) + " at " +
                         std::to_string(scale));
            Raster r(120, 90, scale);
            r.Circle(60, 45, 30, kBlack);
            r.SetFillSolid(true);
            r.SetFillColor(kBlue);
            r.SetDrawWidth(c.width);
            const PixelBuffer before = CopyOfPixels(r.Pixels());
            TakeDirty(r);
            if (c.what == "segment") r.Segment(-10, 20, 50.5, 70.25, kRed);
            if (c.what == "circle") r.Circle(100, 10, 25, kRed);
            if (c.what == "fill") r.FloodFill(60, 45, kBlack);
            if (c.what == "outside") r.Segment(-10, -10, 130, -10, kRed);
            EXPECT_EQ(TilesOf(TakeDirty(r)),
                      TilesOf(reference::Changed(before, r.Pixels()), r.Dirty().TileShift()));
            EXPECT_TRUE(TakeDirty(r).IsEmpty());
        }
    }
}

// The raster fills only with the solid style, in its fill colour.
TEST(Raster, FloodFillTakesTheFillStyle) {
    const struct {
        const char* name;
        bool solid;
        Rgb border;
    } cases[] = {{"solid", true, kBlack},
                 {"solid-border-without-alpha", true, 0x000000},
                 {"not-solid", false, kBlack}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Raster r(120, 90);
        r.Circle(60, 45, 30, kBlack);
        r.SetFillSolid(c.solid);
        r.SetFillColor(kBlue & 0x00ffffff);  // the alpha given does not matter
        PixelBuffer expected = CopyOfPixels(r.Pixels());
        const int want =
            c.solid ? reference::Fill(expected, Point(60, 45), kBlack, kBlue).written : 0;
        EXPECT_EQ(r.FloodFill(60, 45, c.border), want);
        EXPECT_TRUE(r.Pixels() == expected);
        EXPECT_EQ(r.Pixels().Pixel(60, 45), c.solid ? kBlue : kWhite);
    }
}

// Random strokes, rings and fills in random colours, white among them, at
// random widths: after every one, each pixel that is not white lies in an
// ink tile and each changed pixel in a dirty one, so clearing the ink
// whitens everything.
TEST(Raster, InkCoversEveryColouredPixel) {
    for (double scale : kScales) {
        for (int seed = 1; seed <= (scale == 1 ? 6 : 3); ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " at " + std::to_string(scale));
            std::mt19937 rng{uint32_t(seed)};
            const Rgb colours[] = {kWhite, kWhite, kRed, kBlue, kBlack};
            const int width = 130 + seed * 17, height = 90;  // logical pixels
            Raster r(width, height, scale);
            std::uniform_real_distribution<double> x(-20, width + 20), y(-20, height + 20);
            for (int round = 0; round < 3; ++round) {
                for (int i = 0; i < 60; ++i) {
                    SCOPED_TRACE("step " + std::to_string(i));
                    const PixelBuffer before = CopyOfPixels(r.Pixels());
                    const Rgb c = colours[rng() % 5];
                    r.SetDrawWidth(int(rng() % 3 == 0 ? 1 + rng() % 25 : 1));
                    switch (rng() % 3) {
                        case 0:
                            r.Segment(x(rng), y(rng), x(rng), y(rng), c);
                            break;
                        case 1:
                            r.Circle(x(rng), y(rng), double(rng() % 80), c);
                            break;
                        default:
                            r.SetFillSolid(true);
                            r.SetFillColor(c);
                            r.FloodFill(int(rng() % width), int(rng() % height),
                                        colours[2 + rng() % 3]);
                            r.SetFillSolid(false);
                    }
                    const TileSet ink = TilesOf(r.Ink());
                    const int shift = r.Ink().TileShift();
                    for (const auto& tile : TilesOf(PaintedOnWhite(r), shift))
                        ASSERT_TRUE(ink.count(tile));
                    const TileSet dirty = TilesOf(TakeDirty(r));
                    for (const auto& tile : TilesOf(reference::Changed(before, r.Pixels()), shift))
                        ASSERT_TRUE(dirty.count(tile));
                }
                r.ClearInk();
                ASSERT_TRUE(PaintedOnWhite(r).empty());
                ASSERT_TRUE(r.Ink().IsEmpty());
            }
        }
    }
}

// A fill in white over a whole tile gives the tile back: the inside of a
// filled disc filled back to white is not cleared again.
TEST(Raster, WhiteOverWholeTilesIsNoInk) {
    Raster r(200, 200);
    r.Circle(100, 100, 80, kBlue);
    r.SetFillSolid(true);
    r.SetFillColor(kRed);
    r.FloodFill(100, 100, kBlue);
    EXPECT_TRUE(TileMarked(r.Ink(), 100, 100));
    r.Circle(100, 100, 70, kBlue);
    r.SetFillColor(kWhite);
    r.FloodFill(100, 100, kBlue);
    EXPECT_FALSE(TileMarked(r.Ink(), 100, 100));
    EXPECT_TRUE(TileMarked(r.Ink(), 100, 100 - 75));  // the red ring stays
    // A wide white stroke too, where it covers whole tiles.
    r.SetDrawWidth(20);
    r.Segment(0, 100 - 75, 199, 100 - 75, kWhite);
    EXPECT_FALSE(TileMarked(r.Ink(), 100, 100 - 75));
    r.ClearInk();
    EXPECT_TRUE(PaintedOnWhite(r).empty());
}
