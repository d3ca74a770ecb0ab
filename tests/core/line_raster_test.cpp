// Width-1 segments against the nearest-pixel line written as a search, the
// clipped walk against the whole line, and the clipping of segments with
// far and astronomic ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>

#include "LineRaster.h"
#include "RasterReference.h"

using reference::PixelSet;

namespace {

// The pixel nearest the ideal line on every step of the major axis, halves
// going away from the canonical start; written as a search over the two
// candidate pixels rather than as an error term.
PixelSet NearestPixelLine(Point a, Point b) {
    const bool xMajor = std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y());
    if (xMajor ? b.x() < a.x() : b.y() < a.y()) std::swap(a, b);
    const int64_t m0 = xMajor ? a.x() : a.y(), n0 = xMajor ? a.y() : a.x();
    const int64_t dm = (xMajor ? b.x() : b.y()) - m0, dn = (xMajor ? b.y() : b.x()) - n0;
    PixelSet s;
    for (int64_t m = m0; m <= m0 + dm; ++m) {
        int64_t best = n0;
        if (dm > 0) {
            const int64_t num = (m - m0) * dn;
            const int64_t lo = n0 + (num >= 0 ? num / dm : -((-num + dm - 1) / dm));
            auto err = [&](int64_t n) { return std::abs((n - n0) * dm - num); };
            best = lo;
            if (err(lo + 1) < err(lo) ||
                (err(lo + 1) == err(lo) && std::abs(lo + 1 - n0) > std::abs(lo - n0))) {
                best = lo + 1;
            }
        }
        s.insert(xMajor ? std::pair<int, int>(int(m), int(best))
                        : std::pair<int, int>(int(best), int(m)));
    }
    return s;
}

PixelSet WalkLine(Point a, Point b, const Rect* clip, int* visits = nullptr) {
    PixelSet s;
    auto plot = [&](int x, int y) {
        s.insert({x, y});
        if (visits) ++*visits;
    };
    if (clip) {
        ForEachLinePixel(a, b, *clip, plot);
    } else {
        ForEachLinePixel(a, b, plot);
    }
    return s;
}

bool Contains(const RectF& r, double x, double y) {
    return x >= r.left() && x <= r.right() && y >= r.top() && y <= r.bottom();
}

}  // namespace

// Every width-1 segment is the exact nearest-pixel line, 8-connected, one
// pixel per step, the same in both directions.
TEST(LineRaster, MatchesNearestPixelLine) {
    const struct { int span, cases; } rows[] = {{4, 1500}, {60, 800}, {2000, 100}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.span);
        std::mt19937 rng(row.span);
        std::uniform_int_distribution<int> coord(-row.span, row.span);
        for (int i = 0; i < row.cases; ++i) {
            const Point a(coord(rng), coord(rng)), b(coord(rng), coord(rng));
            int visits = 0;
            const PixelSet line = WalkLine(a, b, nullptr, &visits);
            ASSERT_EQ(line, NearestPixelLine(a, b));
            ASSERT_EQ(visits, std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())) + 1);
            ASSERT_TRUE(line.count({a.x(), a.y()}) && line.count({b.x(), b.y()}));
            ASSERT_TRUE(reference::EightConnected(line));
            ASSERT_EQ(WalkLine(b, a, nullptr), line);
        }
    }
}

// The clipped walk visits exactly the pixels of the whole line that lie
// inside the clip, each once, however far the ends are.
TEST(LineRaster, ClippedWalkIsFullLineInsideClip) {
    for (int span : {50, 100000, 1000000000}) {
        SCOPED_TRACE(span);
        std::mt19937 rng(span);
        std::uniform_int_distribution<int> coord(-span, span);
        std::uniform_int_distribution<int> size(1, 40);
        for (int i = 0; i < 1500; ++i) {
            const Rect clip(coord(rng) % 30, coord(rng) % 30, size(rng), size(rng));
            // One end near the clip so that the line often crosses it; the
            // centre as Qt's rectangles round it.
            const Point centre((clip.left() + clip.right()) / 2, (clip.top() + clip.bottom()) / 2);
            const Point a(centre + Point(coord(rng) % 40, coord(rng) % 40));
            const Point b(coord(rng), coord(rng));
            int visits = 0;
            const PixelSet clipped = WalkLine(a, b, &clip, &visits);
            ASSERT_EQ(visits, int(clipped.size()));
            PixelSet expected;
            if (span <= 100000) {
                for (const auto& p : NearestPixelLine(a, b)) {
                    if (clip.contains(p.first, p.second)) expected.insert(p);
                }
            } else {
                // Too long to list: walk the line clipped to a rectangle
                // around the clip and compare with the smaller clip.
                const Rect wide = clip.adjusted(-3, -3, 3, 3);
                for (const auto& p : WalkLine(a, b, &wide)) {
                    if (clip.contains(p.first, p.second)) expected.insert(p);
                }
                ASSERT_TRUE(reference::EightConnected(clipped));
            }
            ASSERT_EQ(clipped, expected);
        }
    }
}

TEST(LineRaster, ClipSegment) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        double segment[4];
        bool inside;
        double expected[4];
    } cases[] = {
        {"inside-unchanged", {1.25, 2.5, 8.75, 3.125}, true, {1.25, 2.5, 8.75, 3.125}},
        {"crossing-horizontally", {-10, 5, 20, 5}, true, {0, 5, 9, 5}},
        {"crossing-diagonally", {-5, -5, 15, 15}, true, {0, 0, 9, 9}},
        {"one-end-outside", {4, 4, 4, 40}, true, {4, 4, 4, 9}},
        {"huge-diagonal", {-1e30, -1e30, 1e30, 1e30}, true, {0, 0, 9, 9}},
        {"extreme-diagonal", {-1.7e308, -1.7e308, 1.7e308, 1.7e308}, true, {0, 0, 9, 9}},
        {"parallel-outside", {-5, -1, 20, -1}, false, {}},
        {"misses-corner", {8, -3, 12, 1}, false, {}},
        {"point-outside", {11, 4, 11, 4}, false, {}},
        {"nan", {nan, 0, 5, 5}, false, {}},
        {"infinity", {0, 0, inf, 5}, false, {}},
    };
    const RectF bounds(0, 0, 9, 9);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double x1 = c.segment[0], y1 = c.segment[1], x2 = c.segment[2], y2 = c.segment[3];
        ASSERT_EQ(ClipSegment(x1, y1, x2, y2, bounds), c.inside);
        if (!c.inside) continue;
        const double got[4] = {x1, y1, x2, y2};
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-9);
        // Ends that were inside keep their exact value.
        if (Contains(bounds, c.segment[0], c.segment[1])) {
            EXPECT_TRUE(x1 == c.segment[0] && y1 == c.segment[1]);
        }
        if (Contains(bounds, c.segment[2], c.segment[3])) {
            EXPECT_TRUE(x2 == c.segment[2] && y2 == c.segment[3]);
        }
    }
}

// Ends far away on a line through the bounds are clipped to points within a
// tiny fraction of a pixel of that line, as long as one end is within some
// 1e28 pixels (beyond that the points still lie on the bounds).
TEST(LineRaster, ClipSegmentStaysOnLine) {
    const struct {
        const char* name;
        int minExponent, maxExponent, maxNearerExponent;
        double tolerance;
    } rows[] = {{"near", 3, 20, 20, 1e-9},
                {"far", 20, 50, 50, 1e-9},
                {"one-end-astronomic", 3, 1016, 90, 1e-3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::mt19937 rng(row.maxExponent);
        std::uniform_int_distribution<int> step(-50, 50),
            exponent(row.minExponent, row.maxExponent);
        std::uniform_int_distribution<int> lattice(-5, 5);
        for (int i = 0; i < 3000; ++i) {
            // The line through the origin along d passes through j d, inside
            // the bounds; the ends are far multiples of d, so exactly on it.
            const double dx = step(rng), dy = step(rng);
            if (dx == 0 && dy == 0) continue;
            const int j = lattice(rng);
            const RectF bounds(j * dx - 20.5, j * dy - 20.25, 40, 40);
            int e1 = exponent(rng), e2 = exponent(rng);
            if (std::min(e1, e2) > row.maxNearerExponent) e1 = row.maxNearerExponent;
            const double k1 = std::ldexp(1.0, e1), k2 = std::ldexp(1.0, e2);
            double x1 = -k1 * dx, y1 = -k1 * dy, x2 = k2 * dx, y2 = k2 * dy;
            ASSERT_TRUE(ClipSegment(x1, y1, x2, y2, bounds));
            for (const auto& [px, py] : {std::pair(x1, y1), std::pair(x2, y2)}) {
                ASSERT_TRUE(Contains(bounds, px, py));
                const double off = std::abs(dx * py - dy * px) / std::hypot(dx, dy);
                ASSERT_LE(off, row.tolerance);
            }
        }
    }
}
