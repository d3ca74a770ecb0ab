// The pointer's direction seen from O, the grab zones and the winding rules:
// plain functions of the core.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Dragging.h"
#include "Plain.h"

namespace {

// O sits at (400, 325) in coordinates whose y grows downwards, so a pointer with a smaller y is
// above O: (400, 10) reads as 90 and (400, 900) as 270.
constexpr int kCenterX = 400, kCenterY = 325;

// The conversion uses 3.14, so a true angle of `degrees` reads as this much.
double Measured(double degrees) { return degrees * std::numbers::pi / 3.14; }

struct AngleCase {
    // Becomes the last part of the test's name, so it must be unique within its list and hold
    // letters, digits and underscores only; gtest rejects spaces and dashes.
    const char* name;
    PointF pointer;
    double degrees;
    double tolerance;  // 0: exactly
};

class PointerAngleTest : public testing::TestWithParam<AngleCase> {};

TEST_P(PointerAngleTest, DirectionSeenFromO) {
    const AngleCase c = GetParam();
    const double got = PointerAngle(kCenterX, kCenterY, c.pointer.x(), c.pointer.y());
    // The cases on an axis must give the exact double, so they can't come out of the 3.14
    // conversion, which would turn 90 into about 90.0456.
    if (c.tolerance == 0) {
        EXPECT_EQ(got, c.degrees);
    } else {
        EXPECT_NEAR(got, c.degrees, c.tolerance);
    }
}

// Added to both coordinates it keeps the pointer on the 45 degree diagonal, so the expected angle
// is the one of lower_right_diagonal, about 314.977.
constexpr double kFar = 1e6;
// Just beside the vertical the angle jumps: 90.0456 on the right above O, 89.9544 on the left, and
// exactly 90 on the line itself. A shift of 0.0001 over 325 pixels turns the true angle by some
// 0.00002 degrees, which is why those four cases allow 1e-4 and the diagonals only 1e-9.
INSTANTIATE_TEST_SUITE_P(
    Angles, PointerAngleTest,
    testing::Values(
        AngleCase{"right_of_O", {500, 325}, 0.0, 0}, AngleCase{"above_O", {400, 10}, 90.0, 0},
        AngleCase{"on_O", {400, 325}, 90.0, 0}, AngleCase{"left_of_O", {-300, 325}, 180.0, 0},
        AngleCase{"below_O", {400, 900}, 270.0, 0},
        AngleCase{"just_right_of_vertical_above", {400.0001, 0}, Measured(90), 1e-4},
        AngleCase{"just_left_of_vertical_above", {399.9999, 0}, 180 - Measured(90), 1e-4},
        AngleCase{"just_right_of_vertical_below", {400.0001, 650}, 360 - Measured(90), 1e-4},
        AngleCase{"just_left_of_vertical_below", {399.9999, 650}, 180 + Measured(90), 1e-4},
        AngleCase{"upper_right_diagonal", {500, 225}, Measured(45), 1e-9},
        AngleCase{"upper_left_diagonal", {300, 225}, 180 - Measured(45), 1e-9},
        AngleCase{"lower_left_diagonal", {300, 425}, 180 + Measured(45), 1e-9},
        AngleCase{"lower_right_diagonal", {500, 425}, 360 - Measured(45), 1e-9},
        AngleCase{"far_outside_lower_right", {400 + kFar, 325 + kFar}, 360 - Measured(45), 1e-9},
        AngleCase{"one_pixel_from_O", {401, 324}, Measured(45), 1e-9},
        AngleCase{"thirty_degrees", {400 + 100 * std::sqrt(3.0), 225}, Measured(30), 1e-9}),
    [](const testing::TestParamInfo<AngleCase>& info) { return std::string(info.param.name); });

TEST(PointerAngleRangeTest, StaysInRange) {
    // Near the axes, near O and very far away, on both sides of each axis.
    const double offsets[] = {-1e30, -1e6, -500, -1,  -1e-3, -1e-9, 0,
                              1e-9,  1e-3, 1,    500, 1e6,   1e30};
    for (double dx : offsets) {
        for (double dy : offsets) {
            // All 169 pairs of offsets are tried. The hard one is dx = 1e30 with dy = 1e-9: the
            // angle under the axis is so small that 360 minus it rounds to 360 in a double, yet
            // the result must stay below 360, and 0 would fail the lower half check.
            const double got = PointerAngle(kCenterX, kCenterY, kCenterX + dx, kCenterY + dy);
            EXPECT_TRUE(got >= 0 && got < 360) << "(" << dx << ", " << dy << ") gives " << got;
            // Below the x axis (y grows downwards) lies the lower half turn.
            if (kCenterY + dy > kCenterY && kCenterX + dx != kCenterX) {
                EXPECT_GT(got, 180 - 0.1) << "(" << dx << ", " << dy << ")";
            }
        }
    }
}

struct PickCase {
    const char* name;
    PointF pointer, p, a, b;
    // 0 for no point, 1 for P, 2 for A, 3 for B.
    int target;
};

class PickTargetTest : public testing::TestWithParam<PickCase> {};

TEST_P(PickTargetTest, LaterHitsWin) {
    const PickCase c = GetParam();
    // The cast lets the result be compared with, and printed as, the plain number in the table.
    EXPECT_EQ(int(PickTarget(c.pointer.x(), c.pointer.y(), c.p.x(), c.p.y(), c.a.x(), c.a.y(),
                             c.b.x(), c.b.y())),
              c.target);
}

// P, A and B lie more than 100 pixels apart, so a pointer near one of them can't hit another; the
// overlap cases move points to kNear instead.
constexpr PointF kP(311.31, 80.59), kA(200.50, 491.74), kB(598.70, 492.69), kNear(300, 300);
// An offset of (50, 50) still hits although it is about 70.7 pixels away, so the zone is a square
// that includes its edge, and 51 along one axis misses. Where zones overlap, B beats A and A beats
// P, however near each is: in B_over_P the pointer is right on P and 40 pixels from B on both
// axes, and B is picked.
INSTANTIATE_TEST_SUITE_P(
    Targets, PickTargetTest,
    testing::Values(PickCase{"on_P", kP, kP, kA, kB, 1},
                    PickCase{"bound_right_below", kP + PointF(50, 50), kP, kA, kB, 1},
                    PickCase{"bound_left_above", kP - PointF(50, 50), kP, kA, kB, 1},
                    PickCase{"out_right", kP + PointF(51, 0), kP, kA, kB, 0},
                    PickCase{"out_below", kP + PointF(0, 51), kP, kA, kB, 0},
                    PickCase{"out_left", kP - PointF(51, 0), kP, kA, kB, 0},
                    PickCase{"out_above", kP - PointF(0, 51), kP, kA, kB, 0},
                    PickCase{"on_A", kA, kP, kA, kB, 2}, PickCase{"on_B", kB, kP, kA, kB, 3},
                    PickCase{"away_from_all", {50, 50}, kP, kA, kB, 0},
                    PickCase{"B_over_P", kNear, kNear, kA, kNear + PointF(40, -40), 3},
                    PickCase{"A_over_P", kNear, kNear, kNear - PointF(40, 40), kB, 2},
                    PickCase{"B_over_A", kNear, kP, kNear, kNear + PointF(0, 50), 3},
                    PickCase{"B_over_A_over_P", kNear, kNear, kNear, kNear, 3}),
    [](const testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

using Rule = int (*)(int, double, double);
struct RuleCase {
    const char* name;
    Rule rule;
    // The counter before the rule is applied; a rule that doesn't match must hand it back
    // unchanged.
    int turns;
    double first;   // old angle, or the moved point's new angle
    double second;  // new angle, or the other point's angle
    int expected;
};

class RuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(RuleTest, Counter) {
    const RuleCase c = GetParam();
    EXPECT_EQ(c.rule(c.turns, c.first, c.second), c.expected);
}

// Crossing zero counts only from strictly inside one 45 degree sector to strictly inside the
// other: 10 to 350 winds, while a move that starts or ends on exactly 45 or 315 doesn't. A2 and B3
// compare the moved point's new angle with the other point's and need a strict difference as well,
// so 300 against 320 sets A's -1 back to 0 and 320 against 320 leaves it.
INSTANTIATE_TEST_SUITE_P(
    Rules, RuleTest,
    testing::Values(RuleCase{"A1_clockwise_over_zero", RuleA1, 0, 10, 350, -1},
                    RuleCase{"A1_already_wound", RuleA1, -1, 10, 350, -1},
                    RuleCase{"A1_from_45_is_strict", RuleA1, 0, 45, 350, 0},
                    RuleCase{"A1_to_315_is_strict", RuleA1, 0, 10, 315, 0},
                    RuleCase{"A1_counter_clockwise", RuleA1, 0, 350, 10, 0},
                    RuleCase{"A2_below_B", RuleA2, -1, 300, 320, 0},
                    RuleCase{"A2_level_with_B_is_strict", RuleA2, -1, 320, 320, -1},
                    RuleCase{"A2_above_B", RuleA2, -1, 350, 320, -1},
                    RuleCase{"B1_clockwise_back", RuleB1, 1, 10, 350, 0},
                    RuleCase{"B1_from_45_is_strict", RuleB1, 1, 45, 350, 1},
                    RuleCase{"B2_counter_clockwise_over_zero", RuleB2, 0, 350, 10, 1},
                    RuleCase{"B2_from_315_is_strict", RuleB2, 0, 315, 10, 0},
                    RuleCase{"B2_to_45_is_strict", RuleB2, 0, 350, 45, 0},
                    RuleCase{"B3_above_A", RuleB3, 1, 230, 220, 0},
                    RuleCase{"B3_level_with_A_is_strict", RuleB3, 1, 220, 220, 1},
                    RuleCase{"B3_below_A", RuleB3, 1, 10, 220, 1}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// Sequences of moves of one point, with the other point fixed; the counter
// after each move.
struct WindingCase {
    const char* name;
    // Chooses WindA or WindB for the whole sequence.
    bool movesA;
    // The angle of the point that stays put.
    double other;
    std::vector<double> angles;  // the start angle, then each move
    std::vector<int> turns;      // after each move
};

class WindingTest : public testing::TestWithParam<WindingCase> {};

TEST_P(WindingTest, CounterAfterEachMove) {
    const WindingCase& c = GetParam();
    // Has to stop the test, since the loop reads turns[i - 1] for each move. An empty angles list
    // fails here too, because its size minus 1 wraps round to a huge number.
    ASSERT_EQ(c.turns.size(), c.angles.size() - 1);
    int counter = 0;
    for (size_t i = 1; i < c.angles.size(); ++i) {
        // The counter is carried from move to move, so a wrong value early on can show in later
        // moves as well.
        counter = c.movesA ? WindA(counter, c.angles[i - 1], c.angles[i], c.other)
                           : WindB(counter, c.angles[i - 1], c.angles[i], c.other);
        EXPECT_EQ(counter, c.turns[i - 1]) << "move " << i << " to " << c.angles[i];
    }
}

// A move can wind and unwind at once: with A at 5, B going from 350 to 10 crosses zero but lands
// above A, so the counter ends at 0. In the small steps B goes from 330 to 46, just outside the
// sector, and then to 30, so neither move counts as a crossing. A at -1 returns to 0 either by
// dropping below B, as from 330 to 300 with B at 320, or by going back over zero to 10.
INSTANTIATE_TEST_SUITE_P(
    Windings, WindingTest,
    testing::Values(
        WindingCase{"B_over_zero_and_back",
                    false,
                    220,
                    {320, 350, 10, 30, 10, 350, 320},
                    {0, 1, 1, 1, 0, 0}},
        WindingCase{"B_over_zero_past_A", false, 5, {350, 10}, {0}},
        WindingCase{
            "B_over_zero_in_small_steps", false, 220, {300, 314, 330, 46, 30}, {0, 0, 0, 0}},
        WindingCase{
            "A_clockwise_over_zero_then_below_B", true, 320, {10, 350, 330, 300}, {-1, -1, 0}},
        WindingCase{"A_clockwise_over_zero_below_B", true, 355, {10, 350}, {0}},
        WindingCase{"A_counter_clockwise_keeps_counter", true, 320, {340, 10, 40}, {0, 0}},
        WindingCase{"A_clockwise_then_back", true, 320, {10, 350, 10}, {-1, 0}}),
    [](const testing::TestParamInfo<WindingCase>& info) { return std::string(info.param.name); });

}  // namespace
