// Touches on gamen: one touch is the pointer's left button, a touch that
// lands while the pointer is busy takes a point of its own, and interleaved
// drags end as the same drags one after the other.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Clicks.h"
#include "Dragging.h"
#include "Form.h"
#include "Pointer.h"
#include "Start.h"
#include "Touches.h"

namespace {

// The place at `degrees` and `radius` from O, as a hand would find it.
std::pair<float, float> At(double degrees, double radius = 260) {
    // Screen y grows downwards, so the sine is subtracted: 90 degrees lies straight above O, at
    // (400, 65). A radius of 0 gives O itself, whatever the angle.
    const double a = degrees * std::numbers::pi / 180;
    return {float(400 + radius * std::cos(a)), float(325 - radius * std::sin(a))};
}

// The angle a point dragged to the place at `degrees` takes.
double AngleAt(double degrees) {
    // The expected angle takes the same route as a dragged point: the place is rounded to float by
    // At and turned back by PointerAngle. Comparing with `degrees` itself would bring in the
    // rounding of both conversions, and the tests compare exactly.
    const auto [x, y] = At(degrees);
    return PointerAngle(400, 325, x, y);
}

// The drags have to start at these angles, or a press at radius 260 would not land on the point it
// is meant for.
constexpr double kP = 110, kA = 220, kB = 320;  // the initial figure
// No expected end in the table is negative, so -1 cannot be taken for an angle.
constexpr double kStays = -1;                   // the point does not move

// The mouse has operations of its own because it shares the pointer with the first touch. MemoOn
// and Reset stand for clicks on the Form's buttons.
enum class Op { Press, Move, Release, Cancel, MousePress, MouseMove, MouseRelease, MemoOn, Reset };
struct Step {
    Op op;
    // Read by the four touch operations alone; the mouse steps and the button clicks leave it at
    // 0.
    int id = 0;  // the touch's
    // The default radius is that of the circle, where P, A and B lie.
    double degrees = 0, radius = 260;
};

void Apply(Form& f, const Step& s) {
    // Worked out for each step, though Cancel, MemoOn and Reset make no use of the place.
    const auto [x, y] = At(s.degrees, s.radius);
    switch (s.op) {
        case Op::Press:
            TouchPress(f, s.id, x, y);
            break;
        case Op::Move:
            TouchMove(f, s.id, x, y);
            break;
        case Op::Release:
            TouchRelease(f, s.id, x, y);
            break;
        case Op::Cancel:
            TouchCancel(f, s.id);
            break;
        case Op::MousePress:
            // The mouse steps call the pointer functions directly, past the record of touches,
            // with the button argument that OneTouchTest also uses for the left button.
            PointerPress(f, 1, 0, x, y);
            break;
        case Op::MouseMove:
            PointerMove(f, 1, 0, x, y);
            break;
        case Op::MouseRelease:
            PointerRelease(f, 1, 0, x, y);
            break;
        case Op::MemoOn:
            Click(f, f.Command3);
            break;
        case Op::Reset:
            Click(f, f.Command1);
            break;
    }
}

struct TouchCase {
    const char* name;
    std::vector<Step> steps;
    // The value is -1 for a touch that holds nothing, 0 for the one that plays the pointer, and 1,
    // 2 or 3 for a touch with P, A or B of its own. What the pointer's touch drags is therefore
    // seen in dragTarget, not here.
    std::vector<std::pair<int, int>> holds;  // touch id, TouchHeldPoint
    // Given as the degrees of the last place the point was dragged to, which the test passes
    // through AngleAt.
    double p, a, b;                          // where each point ends, or kStays
    // The point the pointer drags at the end: 1 for P, 2 for A, 3 for B, 0 for none. A point held
    // by a second touch does not show here.
    int dragTarget;
};

// A radius of 0 lands on O, away from the three points, which is how the table presses on no
// point.
Step Press(int id, double degrees, double radius = 260) { return {Op::Press, id, degrees, radius}; }
Step Move(int id, double degrees) { return {Op::Move, id, degrees}; }
Step Release(int id, double degrees) { return {Op::Release, id, degrees}; }
Step Cancel(int id) { return {Op::Cancel, id}; }
Step Mouse(Op op, double degrees) { return {op, 0, degrees}; }

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

class TouchesTest : public testing::TestWithParam<TouchCase> {};

// The steps run on a fresh Form, and the state is looked at only after the last one. Moves by a
// touch that holds nothing are put into the cases on purpose: the angles then show that they had
// no effect.
TEST_P(TouchesTest, EachTouchHoldsWhatItLandedOn) {
    const TouchCase& c = GetParam();
    Form f;
    Form1_Load(f);
    for (const Step& s : c.steps) Apply(f, s);
    for (const auto& [id, point] : c.holds)
        EXPECT_EQ(TouchHeldPoint(f, id), point) << "touch " << id;
    EXPECT_EQ(f.angleP, c.p == kStays ? kP : AngleAt(c.p));
    EXPECT_EQ(f.angleA, c.a == kStays ? kA : AngleAt(c.a));
    EXPECT_EQ(f.angleB, c.b == kStays ? kB : AngleAt(c.b));
    EXPECT_EQ(f.dragTarget, c.dragTarget);
}

// Two cases worth tracing. When touch 1 ends while touch 2 holds A, touch 3 on A gets nothing and
// does not become the pointer either; touch 4 on B does, so it reports 0 and dragTarget is 3. When
// the mouse presses on A while touch 2 holds it, touch 2 loses it: its later move to 250 is
// ignored and A ends at the mouse's 200.
INSTANTIATE_TEST_SUITE_P(
    Interleavings, TouchesTest,
    testing::Values(
        TouchCase{"two_hands_move_P_and_A",
                  {Press(1, kP), Press(2, kA), Move(1, 100), Move(2, 200), Move(1, 90),
                   Move(2, 180), Release(1, 90), Release(2, 180)},
                  {{1, -1}, {2, -1}},
                  90,
                  180,
                  kStays,
                  0},
        TouchCase{"two_hands_still_down",
                  {Press(1, kP), Press(2, kA), Move(2, 200), Move(1, 100)},
                  {{1, 0}, {2, 2}},
                  100,
                  200,
                  kStays,
                  1},
        TouchCase{"third_touch_on_the_point_the_pointer_touch_holds",
                  {Press(1, kP), Press(2, kA), Press(3, kP), Move(3, 60), Move(1, 100),
                   Move(2, 200), Move(3, 50)},
                  {{1, 0}, {2, 2}, {3, -1}},
                  100,
                  200,
                  kStays,
                  1},
        TouchCase{"third_touch_on_the_point_the_second_holds",
                  {Press(1, kP), Press(2, kA), Press(3, kA), Move(3, 250), Move(2, 200)},
                  {{1, 0}, {2, 2}, {3, -1}},
                  kStays,
                  200,
                  kStays,
                  1},
        TouchCase{"third_touch_on_a_free_point_takes_it",
                  {Press(1, kP), Press(2, kA), Press(3, kB), Move(3, 300), Move(2, 200)},
                  {{3, 3}},
                  kStays,
                  200,
                  300,
                  1},
        TouchCase{"second_touch_on_no_point",
                  {Press(1, kP), Press(2, 0, 0), Move(2, 200), Move(1, 100)},
                  {{2, -1}},
                  100,
                  kStays,
                  kStays,
                  1},
        TouchCase{"touch_on_the_point_the_mouse_holds",
                  {Mouse(Op::MousePress, kP), Press(1, kP), Press(2, kA), Mouse(Op::MouseMove, 100),
                   Move(2, 200)},
                  {{1, -1}, {2, 2}},
                  100,
                  200,
                  kStays,
                  1},
        TouchCase{"one_touch_cancelled",
                  {Press(1, kP), Press(2, kA), Move(2, 200), Cancel(2), Move(2, 150), Move(1, 100)},
                  {{1, 0}, {2, -1}},
                  100,
                  200,
                  kStays,
                  1},
        TouchCase{"the_pointer_touch_cancelled",
                  {Press(1, kP), Press(2, kA), Cancel(1), Move(1, 60), Move(2, 200)},
                  {{1, -1}, {2, 2}},
                  kStays,
                  200,
                  kStays,
                  0},
        TouchCase{"a_new_touch_plays_the_pointer_after_the_first_ends",
                  {Press(1, kP), Press(2, kA), Release(1, kP), Press(3, kA), Press(4, kB),
                   Move(3, 250), Move(4, 300), Move(2, 200)},
                  {{2, 2}, {3, -1}, {4, 0}},
                  kStays,
                  200,
                  300,
                  3},
        TouchCase{"the_mouse_takes_a_point_a_touch_holds",
                  {Press(1, kP), Press(2, kA), Release(1, kP), Mouse(Op::MousePress, kA),
                   Move(2, 150), Mouse(Op::MouseMove, 200), Move(2, 250)},
                  {{2, -1}},
                  kStays,
                  200,
                  kStays,
                  2},
        TouchCase{"memo_mode_has_one_pen",
                  {{Op::MemoOn}, Press(1, kP), Press(2, kA), Move(2, 200), Move(1, 100)},
                  {{1, 0}, {2, -1}},
                  kStays,
                  kStays,
                  kStays,
                  0},
        TouchCase{
            "a_reset_lets_the_points_go",
            {Press(1, kP), Press(2, kA), Move(2, 200), {Op::Reset}, Move(2, 250), Move(1, 100)},
            {{1, 0}, {2, -1}},
            kStays,
            kStays,
            kStays,
            0}),
    [](const testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

TEST(TouchesTest, ATouchOnAPointTakesOverFromTheKeyboard) {
    Form f;
    Form1_Load(f);
    const auto [px, py] = At(kP);
    TouchPress(f, 1, px, py);
    KeyPress(f, Key::B, 0);  // ignored while the pointer's touch is down
    EXPECT_EQ(f.gamen.focusMark, nullptr);
    TouchRelease(f, 1, px, py);
    KeyPress(f, Key::B, 0);
    // An assertion that ends the test, since without a mark here the last check, that the mark is
    // gone, would prove nothing.
    ASSERT_NE(f.gamen.focusMark, nullptr);
    const auto [ax, ay] = At(kA);
    TouchPress(f, 2, ax, ay);
    // Touch 2 is playing the pointer by now, so touch 3 takes P as a point of its own and reports
    // 1, not 0.
    TouchPress(f, 3, px, py);
    EXPECT_EQ(TouchHeldPoint(f, 3), 1);
    EXPECT_EQ(f.gamen.focusMark, nullptr);
}

TEST(TouchesTest, LostTouchesLetGoOfEverything) {
    Form f;
    Form1_Load(f);
    for (const Step& s : {Press(1, kP), Press(2, kA), Press(3, kB)}) Apply(f, s);
    // The count takes in the touch that plays the pointer, here the one on P, besides the two with
    // points of their own. The pointer's button and dragTarget have to be let go with it, and a
    // second call finds nothing left.
    EXPECT_EQ(TouchesLost(f), 3);
    EXPECT_TRUE(f.gamen.touches.Empty());
    EXPECT_FALSE(f.gamen.ButtonHeld());
    EXPECT_EQ(f.dragTarget, 0);
    EXPECT_EQ(TouchesLost(f), 0);
}

// What a drag leaves in the Form, for comparing two ways to the same figure.
void ExpectSameFigure(const Form& got, const Form& want) {
    EXPECT_EQ(got.angleP, want.angleP);
    EXPECT_EQ(got.angleA, want.angleA);
    EXPECT_EQ(got.angleB, want.angleB);
    // The same angle can be reached with different whole turns behind it, so equal angles do not
    // make the counters equal.
    EXPECT_EQ(got.turnsA, want.turnsA);
    EXPECT_EQ(got.turnsB, want.turnsB);
    EXPECT_EQ(got.dragTarget, want.dragTarget);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(got.Label5[i].Caption, want.Label5[i].Caption);
        EXPECT_EQ(got.Label5[i].Visible, want.Label5[i].Visible);
    }
    for (size_t i = 0; i < got.Label2.size(); ++i) {
        EXPECT_EQ(got.Label2[i].Left, want.Label2[i].Left);
        EXPECT_EQ(got.Label2[i].Top, want.Label2[i].Top);
    }
    // One coordinate of each end is compared.
    for (size_t i = 0; i < got.Line1.size(); ++i) {
        EXPECT_EQ(got.Line1[i].X1, want.Line1[i].X1);
        EXPECT_EQ(got.Line1[i].Y2, want.Line1[i].Y2);
    }
}

// Two drags: the first point's by touch 1 along `first`, the second's by
// touch 2 along `second`, from the points' own places.
struct TwoDrags {
    const char* name;
    // These must be the angles of two different points in the initial figure, because each drag
    // begins with a press there.
    double from1, from2;
    // Neither may be empty: the release is made at the last place of the path.
    std::vector<double> first, second;
    int turnsA, turnsB;  // the counters they end with
};

void PrintTo(const TwoDrags& d, std::ostream* os) { *os << d.name; }

class InterleavedTest : public testing::TestWithParam<TwoDrags> {};

// One after the other, each touch lands while nothing else is down and so plays the pointer.
// Interleaved, touch 2 lands while touch 1 is down and drags a point of its own. Comparing the two
// Forms thus compares the two ways a point can be dragged.
TEST_P(InterleavedTest, EndsAsTheSameDragsOneAfterTheOther) {
    const TwoDrags& d = GetParam();
    // Step 0 is the press, which the merge below relies on; the moves follow, and the release
    // repeats the last place, so it asks for no further movement.
    const auto drag = [](int id, double from, const std::vector<double>& path) {
        std::vector<Step> steps{Press(id, from)};
        for (const double degrees : path) steps.push_back(Move(id, degrees));
        steps.push_back(Release(id, path.back()));
        return steps;
    };
    const std::vector<Step> one = drag(1, d.from1, d.first), two = drag(2, d.from2, d.second);
    Form after;
    Form1_Load(after);
    // Both readouts are switched on in both Forms, since ExpectSameFigure compares whether they
    // are visible as well as their texts.
    SetValue(after, after.Check2[0], 1);
    SetValue(after, after.Check2[1], 1);
    for (const Step& s : one) Apply(after, s);
    for (const Step& s : two) Apply(after, s);
    // The sequential run is checked against known counters first; otherwise two runs wrong in the
    // same way would pass as equal.
    EXPECT_EQ(after.turnsA, d.turnsA);
    EXPECT_EQ(after.turnsB, d.turnsB);

    // The fixed seed gives the same merges on each run, so a failing round can be repeated. The
    // generator is made outside the loop, so the rounds go on through its sequence instead of
    // repeating one merge.
    std::mt19937 rng(20261226);
    for (int round = 0; round < 20; ++round) {
        Form both;
        Form1_Load(both);
        SetValue(both, both.Check2[0], 1);
        SetValue(both, both.Check2[1], 1);
        // Both presses first, then the moves and releases in a random
        // merge that keeps each hand's own order.
        Apply(both, one[0]);
        Apply(both, two[0]);
        size_t i = 1, j = 1;
        while (i < one.size() || j < two.size()) {
            // Once one hand's steps are used up the other's are taken without drawing a number, so
            // neither index runs past its end. For P_and_A, 5 steps of the first hand and 6 of the
            // second are left after the presses, merged in 11 passes.
            const bool takeOne = j == two.size() || (i < one.size() && rng() % 2 == 0);
            Apply(both, takeOne ? one[i++] : two[j++]);
        }
        SCOPED_TRACE("round " + std::to_string(round));
        ExpectSameFigure(both, after);
    }
}

// B crosses 0 degrees once as the second touch's own point, in A_and_B, and once as the pointer's,
// in B_and_P, so the counter is tried on both ways of dragging.
INSTANTIATE_TEST_SUITE_P(
    Hands, InterleavedTest,
    testing::Values(
        // A clockwise over 0 degrees: its counter goes to -1.
        TwoDrags{"P_and_A", kP, kA, {100, 80, 60, 40}, {200, 150, 80, 20, 340}, -1, 0},
        // B counter-clockwise over 0 degrees: its counter goes to 1.
        TwoDrags{"A_and_B", kA, kB, {230, 250, 270}, {340, 355, 10, 30}, 0, 1},
        TwoDrags{"P_and_B", kP, kB, {130, 170, 250}, {300, 280, 250}, 0, 0},
        TwoDrags{"B_and_P", kB, kP, {330, 350, 20}, {90, 70, 50}, 0, 1}),
    [](const testing::TestParamInfo<TwoDrags>& info) { return std::string(info.param.name); });

// One touch at a time is the left button: the same state as with a mouse,
// in every mode.
struct OneHand {
    const char* name;
    int mode;  // 0 none, 1 memo, 2 straight line
};

void PrintTo(const OneHand& h, std::ostream* os) { *os << h.name; }

class OneTouchTest : public testing::TestWithParam<OneHand> {};

// The same path is given to one Form as touches and to the other as left-button events, and the
// two are compared after each step, not only at the end.
TEST_P(OneTouchTest, IsTheLeftButton) {
    Form touched, clicked;
    for (Form* f : {&touched, &clicked}) {
        Form1_Load(*f);
        if (GetParam().mode == 1) Click(*f, f->Command3);
        if (GetParam().mode == 2) Click(*f, f->Command5);
    }
    // The path begins on P, so that without a mode the press takes hold of a point.
    const std::vector<double> path{kP, 100, 90, 70};
    for (size_t i = 0; i < path.size(); ++i) {
        const auto [x, y] = At(path[i]);
        if (i == 0) {
            // The id is not 1 on purpose to the check: being the only touch down is what makes it
            // the pointer, not its number.
            TouchPress(touched, 7, x, y);
            PointerPress(clicked, 1, 0, x, y);
        } else {
            TouchMove(touched, 7, x, y);
            PointerMove(clicked, 1, 0, x, y);
        }
        EXPECT_EQ(touched.gamen.pressed, clicked.gamen.pressed);
        EXPECT_EQ(touched.penDown, clicked.penDown);
        EXPECT_EQ(touched.lineDragging, clicked.lineDragging);
    }
    // The release comes at a place no move has visited, so both Forms must also treat the position
    // of the release alike.
    const auto [x, y] = At(60);
    TouchRelease(touched, 7, x, y);
    PointerRelease(clicked, 1, 0, x, y);
    ExpectSameFigure(touched, clicked);
    EXPECT_EQ(touched.lastX, clicked.lastX);
    EXPECT_EQ(touched.lastY, clicked.lastY);
    EXPECT_EQ(touched.Shape1.Left, clicked.Shape1.Left);
    EXPECT_EQ(touched.Line4[0].X2, clicked.Line4[0].X2);
    EXPECT_EQ(touched.Check1[0].Value, clicked.Check1[0].Value);
    // One sum for three states that must each be back at 0 after the release.
    EXPECT_EQ(touched.penDown + touched.lineDragging + touched.gamen.pressed, 0);
    EXPECT_TRUE(touched.gamen.touches.Empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, OneTouchTest,
                         testing::Values(OneHand{"drag", 0}, OneHand{"memo", 1},
                                         OneHand{"line", 2}),
                         [](const testing::TestParamInfo<OneHand>& info) {
                             // The name becomes the end of the test's name, as in
                             // Modes/OneTouchTest.IsTheLeftButton/memo. GoogleTest wants these
                             // unique within a suite and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
