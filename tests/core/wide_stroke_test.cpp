// Wide strokes against their distance from the centre line: solid along a
// polyline, as wide as the pen across it, and rings of the pen's width.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "DeviceGrid.h"
#include "Distances.h"
#include "Raster.h"

namespace {

constexpr Rgb kWhite = 0xffffffff, kInk = 0xff3050a0;

double DistanceToPolyline(PointF p, const std::vector<PointF>& line) {
    double best = DistanceToSegment(p, line[0], line[0]);
    for (size_t i = 1; i < line.size(); ++i)
        best = std::min(best, DistanceToSegment(p, line[i - 1], line[i]));
    return best;
}

// Checks that every pixel closer than width/2 - 1 to the centre line is
// painted and none farther than width/2 + 1.
template <class Distance>
void CheckStroke(const PixelBuffer& image, int width, Distance distance) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double d = distance(PointF(x, y));
            const bool painted = image.Pixel(x, y) != kWhite;
            if (d <= width / 2.0 - 1) {
                ASSERT_TRUE(painted) << "gap at " << x << "," << y;
            }
            if (d > width / 2.0 + 1) {
                ASSERT_FALSE(painted) << "blot at " << x << "," << y;
            }
        }
    }
}

}  // namespace

// A memo-pen stroke, drawn as consecutive segments, is solid along its whole
// length, ends and turns included.
TEST(WideStroke, PolylineHasNoGaps) {
    for (int width : {3, 6, 15, 20}) {
        for (double maxStep : {4.0, 150.0, 0.0}) {  // slow, fast, dots
            SCOPED_TRACE("width " + std::to_string(width) + " step " + std::to_string(maxStep));
            std::mt19937 rng(width + int(maxStep));
            std::uniform_real_distribution<double> unit(0, 1);
            for (int stroke = 0; stroke < 20; ++stroke) {
                Raster r(220, 160);
                r.SetDrawWidth(width);
                std::vector<PointF> line{PointF(unit(rng) * 220, unit(rng) * 160)};
                for (int i = 0; i < 12; ++i) {
                    const double a = unit(rng) * 2 * std::numbers::pi, step = unit(rng) * maxStep;
                    line.push_back(line.back() + step * PointF(std::cos(a), std::sin(a)));
                }
                if (maxStep == 0) line.resize(1);
                for (size_t i = 1; i < line.size(); ++i) {
                    r.Segment(line[i - 1].x(), line[i - 1].y(), line[i].x(), line[i].y(), kInk);
                }
                if (line.size() == 1)
                    r.Segment(line[0].x(), line[0].y(), line[0].x(), line[0].y(), kInk);
                CheckStroke(r.Pixels(), width,
                            [&](PointF p) { return DistanceToPolyline(p, line); });
            }
        }
    }
}

// Counted along a row or column through the middle and projected onto the
// normal, the stroke is as wide as the pen, in device pixels s times as
// wide; axis-aligned, exactly where that is a whole number.
TEST(WideStroke, WidthAcrossTheStroke) {
    for (double scale : {1.0, 1.5, 2.0}) {
        for (int width : {3, 6, 15, 20}) {
            for (double degrees : {0.0, 90.0, 30.0, 45.0, 63.4, 135.0}) {
                SCOPED_TRACE("width " + std::to_string(width) + " at " + std::to_string(degrees) +
                             " degrees, ratio " + std::to_string(scale));
                const double a = degrees * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
                Raster r(301, 301, scale);
                r.SetDrawWidth(width);
                r.Segment(150 - 140 * c, 150 - 140 * s, 150 + 140 * c, 150 + 140 * s, kInk);
                const bool alongRow = std::abs(s) >= std::abs(c);
                const int middle = int(ToDevice(150, scale));
                int count = 0;
                for (int i = 0; i < r.width(); ++i) {
                    count +=
                        r.Pixels().Pixel(alongRow ? i : middle, alongRow ? middle : i) != kWhite;
                }
                const double across = count * std::max(std::abs(s), std::abs(c));
                const double wide = width * scale;
                if ((std::abs(s) < 1e-9 || std::abs(c) < 1e-9) && wide == std::floor(wide)) {
                    EXPECT_EQ(count, int(wide));
                } else {
                    EXPECT_NEAR(across, wide, 1.0);
                }
            }
        }
    }
}

// A wide circle outline is a solid ring of the pen's width.
TEST(WideStroke, RingOutline) {
    for (int width : {3, 6, 15, 20}) {
        SCOPED_TRACE(width);
        std::mt19937 rng(width);
        std::uniform_real_distribution<double> unit(0, 1);
        for (int i = 0; i < 20; ++i) {
            Raster r(160, 120);
            r.SetDrawWidth(width);
            const PointF c(unit(rng) * 160, unit(rng) * 120);
            const double radius = unit(rng) * 120;
            r.Circle(c.x(), c.y(), radius, kInk);
            CheckStroke(r.Pixels(), width, [&](PointF p) {
                return std::abs(std::hypot(p.x() - c.x(), p.y() - c.y()) - radius);
            });
        }
    }
}
