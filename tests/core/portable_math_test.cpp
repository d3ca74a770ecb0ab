// The figure's sines, cosines, arc tangents and hypotenuses are the same to
// the last bit on every build: correctly rounded, where the desktop's C
// library and the WebAssembly build's each round some of them the other way.
// Every expected value below is the correctly rounded one, worked out to 300
// bits; each case is one where one of the two libraries is a unit in the last
// place off, so the test fails on that build if the core goes back to it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "Dragging.h"
#include "Geometry.h"
#include "PortableMath.h"
#include "WindowState.h"

namespace {

// Bits, so that a difference in the last place shows.
std::string Exact(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}
#define EXPECT_BITS(value, expected) EXPECT_EQ(Exact(value), Exact(expected))

double Radians(double degrees) { return PI_APPROX * degrees / 180; }

TEST(PortableMath, SinesAndCosinesOfTheLessonsAngles) {
    struct Case {
        double degrees, sin, cos;
    };
    const std::vector<Case> cases = {
        {39, 0x1.421320990b098p-1, 0x1.8e0288893d3c1p-1},
        {154, 0x1.c2254e901da91p-2, -0x1.cbe054c75d911p-1},
        {220, -0x1.4857d92403f1dp-1, -0x1.88dac9f0ee3cap-1},  // A at the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_BITS(PortableSin(Radians(c.degrees)), c.sin);
        EXPECT_BITS(PortableCos(Radians(c.degrees)), c.cos);
    }
}

TEST(PortableMath, ArcTangentsAndHypotenuses) {
    EXPECT_BITS(PortableAtan(-0x1.468d1a3468d1ap+1), -0x1.327d75d2f6029p+0);
    EXPECT_BITS(PortableAtan(0x1.2b981dae6076cp+2), 0x1.5c3f120213315p+0);
    EXPECT_BITS(PortableAtan2(1, -3), 0x1.68f095fdf593cp+1);
    EXPECT_BITS(PortableAtan2(-200.5, 7.25), -0x1.88defc0725bbep+0);
    EXPECT_BITS(PortableAtan2(3, 1e300), 0x1.01297d23ab682p-995);
    // The desktop's library rounds these two the other way.
    EXPECT_BITS(PortableHypot(170, -297), 0x1.5636408ffb201p+8);
    EXPECT_BITS(PortableHypot(-285, -297), 0x1.9b9fa532e18a1p+8);
}

TEST(PortableMath, SpecialValuesAsTheCLibraryHasThem) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double pi = 0x1.921fb54442d18p+1, half = 0x1.921fb54442d18p+0;
    struct Case {
        const char* what;
        double value, expected;
    };
    const std::vector<Case> cases = {
        {"sin(-0)", PortableSin(-0.0), -0.0},
        {"cos(-0)", PortableCos(-0.0), 1},
        {"atan(-0)", PortableAtan(-0.0), -0.0},
        {"atan(inf)", PortableAtan(inf), half},
        {"atan(-1e300)", PortableAtan(-1e300), -half},
        {"atan2(+0, -0)", PortableAtan2(0.0, -0.0), pi},
        {"atan2(-0, -1)", PortableAtan2(-0.0, -1), -pi},
        {"atan2(-0, +0)", PortableAtan2(-0.0, 0.0), -0.0},
        {"atan2(5, 0)", PortableAtan2(5, 0), half},
        {"atan2(-inf, -inf)", PortableAtan2(-inf, -inf), -0x1.2d97c7f3321d2p+1},
        {"atan2(inf, 1)", PortableAtan2(inf, 1), half},
        {"atan2(1, -inf)", PortableAtan2(1, -inf), pi},
        {"atan2(1e300, 1e-300)", PortableAtan2(1e300, 1e-300), half},
        {"hypot(nan, -inf)", PortableHypot(nan, -inf), inf},
        {"hypot(-3, 0)", PortableHypot(-3, 0), 3},
        {"hypot(3e300, 4e300)", PortableHypot(3e300, 4e300), 5e300},
        {"hypot(3e-310, 4e-310)", PortableHypot(3e-310, 4e-310), 5e-310},
    };
    for (const Case& c : cases) EXPECT_EQ(Exact(c.value), Exact(c.expected)) << c.what;
    EXPECT_TRUE(std::isnan(PortableSin(inf)));
    EXPECT_TRUE(std::isnan(PortableCos(nan)));
    EXPECT_TRUE(std::isnan(PortableAtan2(nan, 1)));
    EXPECT_TRUE(std::isnan(PortableHypot(nan, 1)));
    // Far beyond any angle of the figure the values lose accuracy, never
    // their range.
    for (double huge : {1e10, -3e200, 1.7e308}) {
        EXPECT_LE(std::abs(PortableSin(huge)), 1) << huge;
        EXPECT_LE(std::abs(PortableCos(huge)), 1) << huge;
    }
}

// Where the points stand and which way the pointer points come out the same
// on every build: these are cases that one C library moves by a unit in the
// last place.
TEST(PortableMath, PointsAndPointerDirectionsAreTheSameOnEveryBuild) {
    struct Placed {
        double degrees, x, y;
    };
    const std::vector<Placed> placed = {
        {39, 0x1.2d0ea4aad88c4p+9, 0x1.42e492e490ca6p+7},
        {154, 0x1.4cf029e584f8bp+7, 0x1.a5690e1ad0f02p+7},
        {214, 0x1.7059c3f5575bdp+7, 0x1.d5fb5433d7bd2p+8},
        {19.4, 0x1.42a058db69201p+9, 0x1.dd5c4387e8943p+7},
        {27.3, 0x1.3b88de1f1c916p+9, 0x1.9b9d25a0f224ap+7},
    };
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.degrees);
        const PointF at = PointAt(400, 325, p.degrees, 260);
        EXPECT_BITS(at.x(), p.x);
        EXPECT_BITS(at.y(), p.y);
    }
    struct Pointed {
        double x, y, degrees;
    };
    const std::vector<Pointed> pointed = {
        {273, 1, 0x1.bd7a0523db7efp+6},
        {329, 1, 0x1.9948800aa9883p+6},
        {301, 2, 0x1.ac0375448936dp+6},
        {469, 2, 0x1.37ecaba552d25p+6},
    };
    for (const Pointed& p : pointed) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        EXPECT_BITS(PointerAngle(400, 325, p.x, p.y), p.degrees);
    }
}

}  // namespace
