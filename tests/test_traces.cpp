// Traces of P: leaving and erasing them with the two buttons, their place,
// and that they stay where they were frozen.
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "Geometry.h"
#include "TestSupport.h"
#include "WindowTest.h"

namespace {

// Tests the traces that Command7 leaves and erases: frozen copies of the chords PA and PB with a
// name and a number. They fill five slots in order and are erased from the newest back, with
// traceCount as both the count and the next free slot. Tests drag P with mouse events, leave a
// trace and compare its slot with the live figure, or compare saved copies to show that nothing
// moved. Unused items wait outside the drawing: lines at x = 1100, labels at 1200 after a reset
// but at 1100 once erased.
constexpr float kParkedLines = 1100, kParkedLabels = 1100, kParkedAtReset = 1200;
constexpr QRgb kTraceGreen = qRgb(0, 128, 0);

// Where a trace's "Ｐ" goes for P at `degrees`: 17 px outside the circle.
QPointF NameCorner(double degrees) {
    // The distance is the radius plus the gap, 260 + 17 = 277, and 12 and 15 lead from that point
    // to the label's top left corner. At 110 degrees this gives about (293.5, 49.6). The factor
    // 3.14 must match the figure's.
    const double t = 3.14 * degrees / 180;
    return {400 + 277 * std::cos(t) - 12, 325 - 277 * std::sin(t) - 15};
}

}  // namespace

class TracesTest : public WindowTest {
    Q_OBJECT

    void Leave() { QTest::mouseClick(w().Command7[0], Qt::LeftButton); }
    void Erase() { QTest::mouseClick(w().Command7[1], Qt::LeftButton); }
    void DragP(double degrees) {
        // The target lies 200 px from O, inside the circle, since a drag takes just the angle from
        // the pointer. Rounding to a whole pixel shifts that angle a little, so later checks read
        // angleP instead of the requested degrees.
        const QPoint to = PointOf(PointAt(400, 325, degrees, 200)).toPoint();
        QTest::mousePress(gamen(), Qt::LeftButton, Qt::NoModifier,
                          QPointF(f().px, f().py).toPoint());
        QTest::mouseMove(gamen(), to);
        QTest::mouseRelease(gamen(), Qt::LeftButton, Qt::NoModifier, to);
    }
    // Slot n shows the figure as it stands now.
    void CheckSlotIsCurrentP(int n);

private slots:
    void leaveAfterReset();
    void fiveTracesAtMost();
    void eraseNewestFirst();
    void eraseWithNoTrace();
    void resetStartsAgain();
    void tracesStayWhenFigureChanges();
};

void TracesTest::CheckSlotIsCurrentP(int n) {
    const OverlayLine &toA = f().Line5[2 * n], &toB = f().Line5[2 * n + 1];
    QCOMPARE(toA.X1, float(f().px));
    QCOMPARE(toA.Y1, float(f().py));
    QCOMPARE(toA.X2, float(f().ax));
    QCOMPARE(toA.Y2, float(f().ay));
    QCOMPARE(toB.X1, float(f().px));
    QCOMPARE(toB.Y1, float(f().py));
    QCOMPARE(toB.X2, float(f().bx));
    QCOMPARE(toB.Y2, float(f().by));
    const OverlayLabel &name = f().Label3[n], &number = f().Label3[n + 5];
    const QPointF corner = NameCorner(f().angleP);
    QCOMPARE(name.Left, float(corner.x()));
    QCOMPARE(name.Top, float(corner.y()));
    QCOMPARE(number.Left, name.Left + 16);
    QCOMPARE(number.Top, name.Top + 16);
    QCOMPARE(name.Caption, std::string("Ｐ"));
    QCOMPARE(number.Caption, std::to_string(n + 1));
}

void TracesTest::leaveAfterReset() {
    Leave();
    QCOMPARE(int(f().traceCount), 1);
    CheckSlotIsCurrentP(0);
    // Fixed numbers back up the helper, which takes its expected values from the form itself. They
    // have one decimal, hence the tolerance of 0.05.
    QVERIFY(std::abs(f().Line5[0].X1 - 311.3f) < 0.05f &&
            std::abs(f().Line5[0].Y1 - 80.6f) < 0.05f);
    QVERIFY(std::abs(f().Label3[0].Left - 293.5f) < 0.05f);
    QVERIFY(std::abs(f().Label3[0].Top - 49.6f) < 0.05f);
    QVERIFY(std::abs(f().Label3[5].Left - 309.5f) < 0.05f);
    QVERIFY(std::abs(f().Label3[5].Top - 65.6f) < 0.05f);
    for (int i = 2; i < 10; ++i) QCOMPARE(f().Line5[i].X1, kParkedLines);
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9}) QCOMPARE(f().Label3[i].Left, kParkedAtReset);
    // Drawn above the live chord PA, which it covers now.
    const QImage shown = RenderGamen(*window);
    const QPointF middle = (QPointF(f().px, f().py) + QPointF(f().ax, f().ay)) / 2;
    QCOMPARE(shown.pixel(middle.toPoint()), kTraceGreen);
}

void TracesTest::fiveTracesAtMost() {
    const double angles[] = {110, 140, 170, 60, 30};
    for (int n = 0; n < 5; ++n) {
        DragP(angles[n]);
        Leave();
        QCOMPARE(int(f().traceCount), n + 1);
        CheckSlotIsCurrentP(n);
    }
    const auto lines = f().Line5;
    const auto labels = f().Label3;
    // P moves first, so a sixth trace that overwrote a slot would show up as a difference.
    DragP(80);
    Leave();
    QCOMPARE(int(f().traceCount), 5);
    QCOMPARE(f().Line5, lines);
    QCOMPARE(f().Label3, labels);
}

void TracesTest::eraseNewestFirst() {
    for (double degrees : {110, 150, 40}) {
        DragP(degrees);
        Leave();
    }
    const auto lines = f().Line5;
    const auto labels = f().Label3;
    Erase();
    QCOMPARE(int(f().traceCount), 2);
    // Erasing parks x and leaves y, for the lines as for the labels.
    for (int i : {4, 5}) {
        QCOMPARE(f().Line5[i].X1, kParkedLines);
        QCOMPARE(f().Line5[i].X2, kParkedLines);
        QCOMPARE(f().Line5[i].Y1, lines[i].Y1);
        QCOMPARE(f().Line5[i].Y2, lines[i].Y2);
    }
    for (int i : {2, 7}) {
        QCOMPARE(f().Label3[i].Left, kParkedLabels);
        QCOMPARE(f().Label3[i].Top, labels[i].Top);
    }
    for (int i : {0, 1, 2, 3}) QCOMPARE(f().Line5[i], lines[i]);
    for (int i : {0, 1, 5, 6}) QCOMPARE(f().Label3[i], labels[i]);
    // The next trace takes the freed slot, with the number 3.
    DragP(70);
    Leave();
    QCOMPARE(int(f().traceCount), 3);
    // Compares with P's new place, so the slot must have been filled afresh rather than brought
    // back.
    CheckSlotIsCurrentP(2);
    QCOMPARE(f().Label3[7].Caption, std::string("3"));
    // Newest first, down to none.
    Erase();
    Erase();
    QCOMPARE(int(f().traceCount), 1);
    QCOMPARE(f().Line5[2].X1, kParkedLines);
    QCOMPARE(f().Label3[1].Left, kParkedLabels);
    QCOMPARE(f().Line5[0], lines[0]);
}

void TracesTest::eraseWithNoTrace() {
    const auto lines = f().Line5;
    const auto labels = f().Label3;
    // With no trace left the button must change nothing, and the count must not drop below 0.
    Erase();
    QCOMPARE(int(f().traceCount), 0);
    QCOMPARE(f().Line5, lines);
    QCOMPARE(f().Label3, labels);
    Leave();
    Erase();
    Erase();
    QCOMPARE(int(f().traceCount), 0);
}

void TracesTest::resetStartsAgain() {
    DragP(150);
    Leave();
    DragP(40);
    Leave();
    QTest::mouseClick(w().Command1, Qt::LeftButton);
    QCOMPARE(int(f().traceCount), 0);
    for (const OverlayLine& line : f().Line5) QCOMPARE(line.X1, kParkedLines);
    // The labels of the two traces left above must also go to the reset position, not to the one
    // used for erasing.
    for (const OverlayLabel& label : f().Label3) QCOMPARE(label.Left, kParkedAtReset);
    Leave();
    QCOMPARE(int(f().traceCount), 1);
    CheckSlotIsCurrentP(0);
    QCOMPARE(f().Label3[1].Left, kParkedAtReset);
}

void TracesTest::tracesStayWhenFigureChanges() {
    Leave();
    const auto lines = f().Line5;
    const auto labels = f().Label3;
    // Taken before P moves: afterwards the live chord has left this spot, so green there can come
    // from the trace alone.
    const QPoint onTrace = ((QPointF(f().px, f().py) + QPointF(f().ax, f().ay)) / 2).toPoint();
    DragP(30);
    QTest::mouseClick(gamen(), Qt::RightButton, Qt::NoModifier, {600, 600});
    QTest::mouseClick(w().Check5, Qt::LeftButton);
    QCOMPARE(f().Line5, lines);
    QCOMPARE(f().Label3, labels);
    const QImage shown = RenderGamen(*window);
    QCOMPARE(shown.pixel(onTrace), kTraceGreen);
    // Both labels of the trace are still drawn where they were.
    for (int i : {0, 5}) {
        // The label's box is widened to whole pixels. QRect's bottom() and right() are the last
        // pixels inside it, so the loops below include them.
        const QRect box = BoundsOf(f().Label3[i]).toAlignedRect();
        int dark = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) dark += qGray(shown.pixel(x, y)) < 128;
        // At least 10 dark pixels count as drawn text.
        QVERIFY2(dark >= 10, qPrintable(QString::number(dark)));
    }
}

QTEST_MAIN(TracesTest)
#include "test_traces.moc"
