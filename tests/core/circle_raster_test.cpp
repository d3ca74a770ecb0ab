// The midpoint circle against the textbook one, clipped walks against the
// whole outline, far centres and the radii it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numbers>
#include <random>

#include "LineRaster.h"
#include "RasterReference.h"

using reference::PixelSet;

namespace {

// The textbook midpoint circle: a decision variable stepped column by column
// through the first octant, mirrored eight ways.
PixelSet TextbookCircle(int64_t cx, int64_t cy, int64_t r, const Rect& clip) {
    PixelSet s;
    auto plot = [&](int64_t x, int64_t y) {
        if (x >= clip.left() && x <= clip.right() && y >= clip.top() && y <= clip.bottom()) {
            s.insert({int(x), int(y)});
        }
    };
    int64_t x = 0, y = r, d = 1 - r;
    while (x <= y) {
        for (int sx : {-1, 1}) {
            for (int sy : {-1, 1}) {
                plot(cx + sx * x, cy + sy * y);
                plot(cx + sx * y, cy + sy * x);
            }
        }
        if (d < 0) {
            d += 2 * x + 3;
        } else {
            d += 2 * (x - y) + 5;
            --y;
        }
        ++x;
    }
    return s;
}

// Whether every pixel lies on the midpoint circle: seen from the centre as
// (x, y) with x <= y, y is the largest row offset with 4x^2 + (2y - 1)^2 < 4r^2.
bool OnMidpointCircle(const PixelSet& s, int64_t cx, int64_t cy, int64_t r) {
    using Wide = __int128;
    const Wide fourR2 = 4 * Wide(r) * r;
    return std::all_of(s.begin(), s.end(), [&](const std::pair<int, int>& p) {
        const int64_t a = std::abs(p.first - cx), b = std::abs(p.second - cy);
        const Wide x = std::min(a, b), y = std::max(a, b);
        return 4 * x * x + (2 * y - 1) * (2 * y - 1) < fourR2 &&
               4 * x * x + (2 * y + 1) * (2 * y + 1) >= fourR2;
    });
}

PixelSet Walk(int64_t cx, int64_t cy, int64_t r, const Rect& clip, int* visits = nullptr) {
    PixelSet s;
    ForEachCirclePixel(cx, cy, r, clip, [&](int x, int y) {
        EXPECT_TRUE(clip.contains(x, y));
        s.insert({x, y});
        if (visits) ++*visits;
    });
    return s;
}

}  // namespace

TEST(CircleRaster, MatchesTextbookMidpoint) {
    for (const auto& [first, last] :
         {std::pair(0, 60), std::pair(61, 700), std::pair(5000, 5010)}) {
        for (int r = first; r <= last; ++r) {
            SCOPED_TRACE(r);
            const Rect all(-r, -r, 2 * r + 1, 2 * r + 1);
            const PixelSet circle = Walk(0, 0, r, all);
            ASSERT_EQ(circle, TextbookCircle(0, 0, r, all));
            ASSERT_TRUE(reference::EightConnected(circle));
        }
    }
}

// Only the pixels inside the clip are visited, and they are exactly the ones
// the whole circle has there.
TEST(CircleRaster, ClippedWalkIsCircleInsideClip) {
    for (const auto& [maxRadius, cases] :
         {std::pair(40, 2000), std::pair(3000, 400), std::pair(2000000, 30)}) {
        SCOPED_TRACE(maxRadius);
        std::mt19937 rng(maxRadius);
        std::uniform_int_distribution<int> radius(0, maxRadius), size(1, 60), jitter(-30, 30);
        std::uniform_real_distribution<double> angle(0, 2 * std::numbers::pi);
        for (int i = 0; i < cases; ++i) {
            const int r = radius(rng);
            // A clip near the outline, or around the centre now and then.
            const double t = angle(rng);
            const Point near =
                i % 5 == 0 ? Point(0, 0) : Point(int(r * std::cos(t)), int(r * std::sin(t)));
            const Point corner = near + Point(jitter(rng), jitter(rng));
            const int w = size(rng), h = size(rng);
            const Rect clip(corner.x(), corner.y(), w, h);
            int visits = 0;
            const PixelSet clipped = Walk(0, 0, r, clip, &visits);
            ASSERT_EQ(clipped, TextbookCircle(0, 0, r, clip));
            // Octants meet on the axes and diagonals, nowhere else.
            ASSERT_LE(visits, int(clipped.size()) + 8);
        }
    }
}

// Far centres cost no more than the clip, and give the textbook pixels.
TEST(CircleRaster, FarCentres) {
    const struct {
        const char* name;
        int64_t cx, cy, r;
        bool crosses;
    } cases[] = {
        {"outline-through-clip", -1000000, 20, 1000010, true},
        {"clip-inside-circle", 3000000, -4000000, 5000100, false},
        {"clip-outside-circle", 3000000, 4000000, 4999000, false},
        // 4 (r^2 - x^2) passes 2^53, where a double stops holding it
        // exactly, inside the clip.
        {"double-limit", -4200, 47453133 + 15, 47453133, true},
        {"largest-exact-radius", 5 - kMaxExactRadius, 10, kMaxExactRadius, true},
    };
    const Rect clip(0, 0, 40, 30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelSet walked = Walk(c.cx, c.cy, c.r, clip);
        if (c.r < 10000000) {
            EXPECT_EQ(walked, TextbookCircle(c.cx, c.cy, c.r, clip));
        }
        EXPECT_TRUE(OnMidpointCircle(walked, c.cx, c.cy, c.r));
        EXPECT_EQ(!walked.empty(), c.crosses);
        EXPECT_TRUE(reference::EightConnected(walked));
    }
}

TEST(CircleRaster, RejectsUnusableRadii) {
    for (int64_t r : {int64_t(-1), kMaxExactRadius + 1}) {
        SCOPED_TRACE(r);
        CircleOctant octants[8];
        EXPECT_FALSE(ClippedCircleOctants(0, 0, r, Rect(0, 0, 10, 10), octants));
        EXPECT_TRUE(Walk(0, 0, r, Rect(-5, -5, 10, 10)).empty());
    }
}
