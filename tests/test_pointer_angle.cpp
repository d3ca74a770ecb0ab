// The pointer's direction seen from O, the grab zones and the winding rules:
// plain functions, no window.
#include <QPointF>
#include <QTest>
#include <cmath>
#include <numbers>

#include "Dragging.h"

namespace {

// Feeds fixed coordinates, angles and counters to the functions of Dragging.h and compares what
// comes back. Each data slot lists rows, and the slot it is named after runs once per row; only
// the range check builds its inputs in a loop. Angles come first, then the choice of a point, then
// single winding rules, and last whole sequences of moves, where the counter one move returns goes
// into the next. The cases share the centre below and no changing state, so they can run in any
// order.
constexpr int kCenterX = 400, kCenterY = 325;

// The conversion uses 3.14, so a true angle of `degrees` reads as this much.
double Measured(double degrees) { return degrees * std::numbers::pi / 3.14; }

using Rule = int (*)(int, double, double);

}  // namespace

// Lets a function pointer be a test data column, so that a row can name the rule it tries.
Q_DECLARE_METATYPE(Rule)

class PointerAngleTest : public QObject {
    Q_OBJECT
private slots:
    void pointerAngle_data();
    void pointerAngle();
    void pointerAngleStaysInRange();
    void pickTarget_data();
    void pickTarget();
    void rules_data();
    void rules();
    void windingSteps_data();
    void windingSteps();
};

void PointerAngleTest::pointerAngle_data() {
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("tolerance");  // 0: exactly
    const double far = 1e6;
    // Rows on an axis expect the round figure, untouched by the 3.14 conversion. O itself has no
    // direction, and there 90 is the agreed answer.
    QTest::newRow("right-of-O") << QPointF(500, 325) << 0.0 << 0.0;
    QTest::newRow("above-O") << QPointF(400, 10) << 90.0 << 0.0;
    QTest::newRow("on-O") << QPointF(400, 325) << 90.0 << 0.0;
    QTest::newRow("left-of-O") << QPointF(-300, 325) << 180.0 << 0.0;
    QTest::newRow("below-O") << QPointF(400, 900) << 270.0 << 0.0;
    // A hair off the vertical the conversion shows again: Measured(90) is about 90.046, so the
    // reading jumps from 90.046 just right of the line to 89.954 just left of it, with exactly 90
    // on it. The pointer's true angle is some 0.00002 degrees from the vertical, hence the wider
    // tolerance of 1e-4.
    QTest::newRow("just-right-of-vertical-above") << QPointF(400.0001, 0) << Measured(90) << 1e-4;
    QTest::newRow("just-left-of-vertical-above")
        << QPointF(399.9999, 0) << 180 - Measured(90) << 1e-4;
    QTest::newRow("just-right-of-vertical-below")
        << QPointF(400.0001, 650) << 360 - Measured(90) << 1e-4;
    QTest::newRow("just-left-of-vertical-below")
        << QPointF(399.9999, 650) << 180 + Measured(90) << 1e-4;
    QTest::newRow("upper-right-diagonal") << QPointF(500, 225) << Measured(45) << 1e-9;
    QTest::newRow("upper-left-diagonal") << QPointF(300, 225) << 180 - Measured(45) << 1e-9;
    QTest::newRow("lower-left-diagonal") << QPointF(300, 425) << 180 + Measured(45) << 1e-9;
    QTest::newRow("lower-right-diagonal") << QPointF(500, 425) << 360 - Measured(45) << 1e-9;
    QTest::newRow("far-outside-lower-right")
        << QPointF(400 + far, 325 + far) << 360 - Measured(45) << 1e-9;
    QTest::newRow("one-pixel-from-O") << QPointF(401, 324) << Measured(45) << 1e-9;
    // An offset of 100 times the root of 3 across and 100 up has a slope of 1 to root 3, which is
    // 30 degrees and reads as about 30.015.
    QTest::newRow("thirty-degrees")
        << QPointF(400 + 100 * std::sqrt(3.0), 225) << Measured(30) << 1e-9;
}

void PointerAngleTest::pointerAngle() {
    QFETCH(QPointF, pointer);
    QFETCH(double, degrees);
    QFETCH(double, tolerance);
    // The centre goes in before the pointer; y grows downwards, so a pointer with a smaller y than
    // O reads between 0 and 180.
    const double got = PointerAngle(kCenterX, kCenterY, pointer.x(), pointer.y());
    if (tolerance == 0)
        QCOMPARE(got, degrees);
    else
        QVERIFY2(std::abs(got - degrees) <= tolerance,
                 qPrintable(QStringLiteral("%1, not %2").arg(got, 0, 'f', 9).arg(degrees)));
}

void PointerAngleTest::pointerAngleStaysInRange() {
    // Near the axes, near O and very far away, on both sides of each axis.
    const double offsets[] = {-1e30, -1e6, -500, -1,  -1e-3, -1e-9, 0,
                              1e-9,  1e-3, 1,    500, 1e6,   1e30};
    for (double dx : offsets) {
        for (double dy : offsets) {
            const double got = PointerAngle(kCenterX, kCenterY, kCenterX + dx, kCenterY + dy);
            // The upper bound is the delicate one. With dx = 1e30 and dy = 1e-9 the angle below
            // the axis is so small that 360 minus it rounds to 360 in a double. Turning that into
            // 0 would not do either, as the check below wants points under the axis to read more
            // than 179.9.
            QVERIFY2(got >= 0 && got < 360,
                     qPrintable(QStringLiteral("(%1, %2) gives %3").arg(dx).arg(dy).arg(got)));
            // Below the x axis (y grows downwards) lies the lower half turn.
            if (kCenterY + dy > kCenterY && kCenterX + dx != kCenterX)
                QVERIFY2(got > 180 - 0.1,
                         qPrintable(QStringLiteral("(%1, %2) gives %3").arg(dx).arg(dy).arg(got)));
        }
    }
}

void PointerAngleTest::pickTarget_data() {
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<QPointF>("p");
    QTest::addColumn<QPointF>("a");
    QTest::addColumn<QPointF>("b");
    QTest::addColumn<int>("target");
    const QPointF p(311.31, 80.59), a(200.50, 491.74), b(598.70, 492.69);
    // Targets are numbers: 0 for none, 1 for P, 2 for A and 3 for B.
    QTest::newRow("on-P") << p << p << a << b << 1;
    // The zone is a square that includes its edge: 50 across and 50 down still grabs, though the
    // straight distance is about 70.7. The rows at 51 along one axis are just outside.
    QTest::newRow("grab-zone-bound-right-below") << p + QPointF(50, 50) << p << a << b << 1;
    QTest::newRow("grab-zone-bound-left-above") << p - QPointF(50, 50) << p << a << b << 1;
    QTest::newRow("grab-zone-out-right") << p + QPointF(51, 0) << p << a << b << 0;
    QTest::newRow("grab-zone-out-below") << p + QPointF(0, 51) << p << a << b << 0;
    QTest::newRow("grab-zone-out-left") << p - QPointF(51, 0) << p << a << b << 0;
    QTest::newRow("grab-zone-out-above") << p - QPointF(0, 51) << p << a << b << 0;
    QTest::newRow("on-A") << a << p << a << b << 2;
    QTest::newRow("on-B") << b << p << a << b << 3;
    QTest::newRow("away-from-all") << QPointF(50, 50) << p << a << b << 0;
    const QPointF near(300, 300);
    // Where zones overlap, B wins over A and A over P. Here the pointer is exactly on P, yet B, 40
    // away on both axes, is taken: order decides, not distance.
    QTest::newRow("B-over-P") << near << near << a << near + QPointF(40, -40) << 3;
    QTest::newRow("A-over-P") << near << near << near - QPointF(40, 40) << b << 2;
    QTest::newRow("B-over-A") << near << p << near << near + QPointF(0, 50) << 3;
    QTest::newRow("B-over-A-over-P") << near << near << near << near << 3;
}

void PointerAngleTest::pickTarget() {
    QFETCH(QPointF, pointer);
    QFETCH(QPointF, p);
    QFETCH(QPointF, a);
    QFETCH(QPointF, b);
    QFETCH(int, target);
    QCOMPARE(int(PickTarget(pointer.x(), pointer.y(), p.x(), p.y(), a.x(), a.y(), b.x(), b.y())),
             target);
}

void PointerAngleTest::rules_data() {
    // The cast to Rule in each row makes the value the column's exact type; a bare function name
    // would not match it.
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<int>("turns");
    // What the two angles mean depends on the rule: A1, B1 and B2 compare the old and new angle of
    // the moved point, A2 and B3 its new angle with the other point's.
    QTest::addColumn<double>("first");   // old angle, or the moved point's new angle
    QTest::addColumn<double>("second");  // new angle, or the other point's angle
    QTest::addColumn<int>("expected");
    QTest::newRow("A1-clockwise-over-zero") << Rule(RuleA1) << 0 << 10.0 << 350.0 << -1;
    // A counter already at -1 stays there: the same crossing does not take it to -2.
    QTest::newRow("A1-already-wound") << Rule(RuleA1) << -1 << 10.0 << 350.0 << -1;
    // The bounds 45 and 315 are themselves outside the crossing zones, and equal angles count as
    // neither above nor below. Changing a < to <= in a rule shows up in one of these strict rows.
    QTest::newRow("A1-from-45-is-strict") << Rule(RuleA1) << 0 << 45.0 << 350.0 << 0;
    QTest::newRow("A1-to-315-is-strict") << Rule(RuleA1) << 0 << 10.0 << 315.0 << 0;
    QTest::newRow("A1-counter-clockwise") << Rule(RuleA1) << 0 << 350.0 << 10.0 << 0;
    QTest::newRow("A2-below-B") << Rule(RuleA2) << -1 << 300.0 << 320.0 << 0;
    QTest::newRow("A2-level-with-B-is-strict") << Rule(RuleA2) << -1 << 320.0 << 320.0 << -1;
    QTest::newRow("A2-above-B") << Rule(RuleA2) << -1 << 350.0 << 320.0 << -1;
    QTest::newRow("B1-clockwise-back") << Rule(RuleB1) << 1 << 10.0 << 350.0 << 0;
    QTest::newRow("B1-from-45-is-strict") << Rule(RuleB1) << 1 << 45.0 << 350.0 << 1;
    QTest::newRow("B2-counter-clockwise-over-zero") << Rule(RuleB2) << 0 << 350.0 << 10.0 << 1;
    QTest::newRow("B2-from-315-is-strict") << Rule(RuleB2) << 0 << 315.0 << 10.0 << 0;
    QTest::newRow("B2-to-45-is-strict") << Rule(RuleB2) << 0 << 350.0 << 45.0 << 0;
    QTest::newRow("B3-above-A") << Rule(RuleB3) << 1 << 230.0 << 220.0 << 0;
    QTest::newRow("B3-level-with-A-is-strict") << Rule(RuleB3) << 1 << 220.0 << 220.0 << 1;
    QTest::newRow("B3-below-A") << Rule(RuleB3) << 1 << 10.0 << 220.0 << 1;
}

void PointerAngleTest::rules() {
    QFETCH(Rule, rule);
    QFETCH(int, turns);
    QFETCH(double, first);
    QFETCH(double, second);
    QTEST(rule(turns, first, second), "expected");
}

void PointerAngleTest::windingSteps_data() {
    // Sequences of moves of one point, with the other point fixed; the
    // counter after each move.
    QTest::addColumn<bool>("movesA");
    QTest::addColumn<double>("other");
    QTest::addColumn<QList<double>>("angles");  // the start angle, then each move
    QTest::addColumn<QList<int>>("turns");      // after each move
    // Only 350 to 10 raises the counter and only 10 to 350 lowers it again; the moves between them
    // carry it along unchanged.
    QTest::newRow("B-counter-clockwise-over-zero-and-back")
        << false << 220.0 << QList<double>{320, 350, 10, 30, 10, 350, 320}
        << QList<int>{0, 1, 1, 1, 0, 0};
    // Crossing zero would give 1, but 10 is already above A's 5, so the same move ends at 0.
    QTest::newRow("B-over-zero-past-A") << false << 5.0 << QList<double>{350, 10} << QList<int>{0};
    // From 330 to 46 the new angle is not under 45, and from 46 to 30 the old one is not over 315,
    // so neither step counts as a crossing.
    QTest::newRow("B-over-zero-in-small-steps-is-not-counted")
        << false << 220.0 << QList<double>{300, 314, 330, 46, 30} << QList<int>{0, 0, 0, 0};
    QTest::newRow("A-clockwise-over-zero-then-below-B")
        << true << 320.0 << QList<double>{10, 350, 330, 300} << QList<int>{-1, -1, 0};
    QTest::newRow("A-clockwise-over-zero-below-B")
        << true << 355.0 << QList<double>{10, 350} << QList<int>{0};
    // No rule counts A upwards over zero, so 340 to 10 leaves 0.
    QTest::newRow("A-counter-clockwise-over-zero-keeps-counter")
        << true << 320.0 << QList<double>{340, 10, 40} << QList<int>{0, 0};
    // The return to 0 comes from A's new angle, 10, being below B's 320, not from the crossing
    // back.
    QTest::newRow("A-clockwise-then-back-counter-clockwise")
        << true << 320.0 << QList<double>{10, 350, 10} << QList<int>{-1, 0};
}

void PointerAngleTest::windingSteps() {
    QFETCH(bool, movesA);
    QFETCH(double, other);
    QFETCH(QList<double>, angles);
    QFETCH(QList<int>, turns);
    // The first angle is only a start and has no counter of its own. The check also guards the
    // indexing below, since a failed QCOMPARE leaves the function.
    QCOMPARE(turns.size(), angles.size() - 1);
    int counter = 0;
    for (qsizetype i = 1; i < angles.size(); ++i) {
        // The counter is passed back in at each move, so a wrong step can also upset the later
        // ones; the message names the first move that went wrong.
        counter = movesA ? WindA(counter, angles[i - 1], angles[i], other)
                         : WindB(counter, angles[i - 1], angles[i], other);
        QVERIFY2(counter == turns[i - 1], qPrintable(QStringLiteral("move %1 to %2: %3, not %4")
                                                         .arg(i)
                                                         .arg(angles[i])
                                                         .arg(counter)
                                                         .arg(turns[i - 1])));
    }
}

// No application object is created, as nothing tried here needs one.
QTEST_APPLESS_MAIN(PointerAngleTest)
#include "test_pointer_angle.moc"
