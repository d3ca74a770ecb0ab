// Straight lines: the mode button, the colours, the slot boxes and drawing
// through real mouse events on gamen.
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <vector>

#include "Controls.h"
#include "PointerEvents.h"
#include "RasterImage.h"
#include "StraightLines.h"
#include "TestSupport.h"
#include "WindowTest.h"

namespace {

// Drives the straight-line mode with simulated mouse and key events and checks the lines, their
// boxes and the mode's own state. A press starts a line in the current slot, moves drag its far
// end, and the release fixes it, checks the slot's box and searches for the next free slot. Slots
// are counted from 1 while the arrays start at 0, and slot 0 means that there is none. A line
// without a place in the drawing is parked at x = 1000. When the search finds no free box, the
// mode switches itself off.
constexpr float kParked = 1000;

// Expected end points of a line. In a Qt Test macro an Ends{...} needs parentheses around it,
// since the preprocessor would otherwise split the macro's arguments at the commas inside the
// braces.
struct Ends {
    float x1, y1, x2, y2;
};

// Exact float comparison is fine here because the tests use whole pixel coordinates, which a float
// holds without rounding.
bool operator==(const OverlayLine& l, const Ends& e) {
    return l.X1 == e.x1 && l.Y1 == e.y1 && l.X2 == e.x2 && l.Y2 == e.y2;
}

}  // namespace

class StraightLinesTest : public WindowTest {
    Q_OBJECT

    void ClickLines() { QTest::mouseClick(w().Command5, Qt::LeftButton); }
    void ClickMemo() { QTest::mouseClick(w().Command3, Qt::LeftButton); }
    // Sends a move with no button held, which must neither start a line nor change a finished one.
    void Hover(QPoint at) {
        SendPointer(gamen(), QEvent::MouseMove, Qt::NoButton, Qt::NoButton, at);
    }
    // Press at the first point, a move to each further point, release at the
    // last with `release`.
    void Draw(const std::vector<QPoint>& points, Qt::MouseButton release = Qt::LeftButton) {
        QTest::mousePress(gamen(), Qt::LeftButton, Qt::NoModifier, points.front());
        // Starts at 1 because the press has already used the first point.
        for (std::size_t i = 1; i < points.size(); ++i) QTest::mouseMove(gamen(), points[i]);
        // The other button goes down and up while the left one is still held, so its release is
        // the one that ends the line.
        if (release != Qt::LeftButton) {
            QTest::mousePress(gamen(), release, Qt::NoModifier, points.back());
            QTest::mouseRelease(gamen(), release, Qt::NoModifier, points.back());
            // The left button's own release then finds no line in progress.
        }
        QTest::mouseRelease(gamen(), Qt::LeftButton, Qt::NoModifier, points.back());
    }
    // The n-th line of a set, apart from all the others.
    void DrawNth(int n) { Draw({{40, 40 + 20 * n}, {120, 40 + 20 * n}}); }
    // Leaves lineSlot out on purpose, because it differs by the way the mode ended: 0 after the
    // fifth line, but still the next free slot after the button.
    void CheckOff() {
        QCOMPARE(f().lineMode, 0);
        QVERIFY(!IsBold(w().Command5));
        for (QRadioButton* colour : w().Option2) QVERIFY(!colour->isEnabled());
    }

private slots:
    void switchOnAfterStart();
    void drawLine();
    void lineFollowsPointer();
    void colours_data();
    void colours();
    void switchOffAndOnMakesRed();
    void fifthLineSwitchesModeOff();
    void allSlotsUsed_data();
    void allSlotsUsed();
    void uncheckingDeletesLine();
    void handCheckedBoxIsSkipped();
    void freedSlotWaitsForNextSearch();
    void switchOffKeepsSlot();
    void lineOnEndsMemoMode();
    void otherButtons();
    void linesSurviveClears();
    void finishAfterModeSwitchedOff();
};

void StraightLinesTest::switchOnAfterStart() {
    ClickLines();
    QCOMPARE(f().lineMode, 1);
    // Slot 1 stands for Line4[0] and Check1[0].
    QCOMPARE(f().lineSlot, 1);
    QCOMPARE(f().lineDragging, 0);
    QVERIFY(IsBold(w().Command5));
    for (QRadioButton* colour : w().Option2) QVERIFY(colour->isEnabled());
    for (QRadioButton* pen : w().Option1) QVERIFY(!pen->isEnabled());
    QVERIFY(w().Option2[0]->isChecked());
    QCOMPARE(f().lineColor, 12);
}

void StraightLinesTest::drawLine() {
    ClickLines();
    Draw({{100, 100}, {300, 200}, {310, 210}});
    // The end is the release point, not the corner at (300, 200) passed on the way.
    QVERIFY(f().Line4[0] == (Ends{100, 100, 310, 210}));
    QCOMPARE(f().Line4[0].BorderColor, QColor(255, 0, 0));
    QVERIFY(w().Check1[0]->isChecked());
    for (int i = 1; i < 5; ++i) QVERIFY(!w().Check1[i]->isChecked());
    QCOMPARE(f().lineSlot, 2);
    QCOMPARE(f().lineMode, 1);
    QCOMPARE(f().lineDragging, 0);
    QVERIFY(IsBold(w().Command5));
    // On screen, above the raster, without touching it.
    const QImage shown = RenderGamen(*window);
    // (205, 155) is the midpoint of the line from (100, 100) to (310, 210). The same pixel in the
    // raster stays white, so the line belongs to the overlay.
    QCOMPARE(shown.pixel(205, 155), qRgb(255, 0, 0));
    QCOMPARE(ImageOf(gamen()->raster()).pixel(205, 155), qRgb(255, 255, 255));
    // The next line goes to slot 2.
    Draw({{50, 600}, {200, 610}});
    QVERIFY(f().Line4[1] == (Ends{50, 600, 200, 610}));
    QVERIFY(f().Line4[0] == (Ends{100, 100, 310, 210}));
    QCOMPARE(f().lineSlot, 3);
}

void StraightLinesTest::lineFollowsPointer() {
    ClickLines();
    Hover({20, 20});
    QVERIFY(f().Line4[0].X1 == kParked);  // no line before the press
    QTest::mousePress(gamen(), Qt::LeftButton, Qt::NoModifier, {100, 100});
    QCOMPARE(f().lineDragging, 1);
    // The press puts both ends on the same point, so the line starts with no length.
    QVERIFY(f().Line4[0] == (Ends{100, 100, 100, 100}));
    QTest::mouseMove(gamen(), {300, 200});
    QVERIFY(f().Line4[0] == (Ends{100, 100, 300, 200}));
    QCOMPARE(RenderGamen(*window).pixel(200, 150), qRgb(255, 0, 0));
    QTest::mouseMove(gamen(), {50, 400});
    QVERIFY(f().Line4[0] == (Ends{100, 100, 50, 400}));
    // The box is checked at the release, not while the line is still being dragged.
    QVERIFY(!w().Check1[0]->isChecked());
    QTest::mouseRelease(gamen(), Qt::LeftButton, Qt::NoModifier, {60, 420});
    // The release came at a point no move had reported, so the release itself must set the end.
    QVERIFY(f().Line4[0] == (Ends{100, 100, 60, 420}));
    // Moves after the release leave the line alone.
    Hover({500, 500});
    QVERIFY(f().Line4[0] == (Ends{100, 100, 60, 420}));
    QVERIFY(f().Line4[1].X1 == kParked);
}

// Qt Test runs colours() once for each row. A row pairs an option button with the number expected
// in lineColor and the colour the line must be drawn in.
void StraightLinesTest::colours_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("red") << 0 << 12 << QColor(255, 0, 0);
    QTest::newRow("green") << 1 << 10 << QColor(0, 255, 0);
    QTest::newRow("blue") << 2 << 9 << QColor(0, 0, 255);
    QTest::newRow("white") << 3 << 15 << QColor(255, 255, 255);
}

void StraightLinesTest::colours() {
    QFETCH(int, option);
    QFETCH(int, index);
    QFETCH(QColor, colour);
    ClickLines();
    QTest::mouseClick(w().Option2[option], Qt::LeftButton);
    QVERIFY(w().Option2[option]->isChecked());
    QCOMPARE(f().lineColor, index);
    // The circle reaches down to y = 325 + 260 = 585, so a line at y = 600 runs clear of it.
    Draw({{100, 600}, {300, 600}});
    QCOMPARE(f().Line4[0].BorderColor, colour);
    QCOMPARE(QColor(RenderGamen(*window).pixel(200, 600)), colour);
}

void StraightLinesTest::switchOffAndOnMakesRed() {
    ClickLines();
    QTest::mouseClick(w().Option2[1], Qt::LeftButton);
    Draw({{100, 600}, {300, 600}});
    QCOMPARE(f().Line4[0].BorderColor, QColor(0, 255, 0));
    ClickLines();
    CheckOff();
    ClickLines();
    // Switching the mode on selects the first colour again, whatever was chosen before.
    QVERIFY(w().Option2[0]->isChecked());
    QCOMPARE(f().lineColor, 12);
    Draw({{100, 610}, {300, 610}});
    QCOMPARE(f().Line4[1].BorderColor, QColor(255, 0, 0));
    QCOMPARE(f().Line4[0].BorderColor, QColor(0, 255, 0));  // the old line keeps its colour
}

void StraightLinesTest::fifthLineSwitchesModeOff() {
    ClickLines();
    for (int n = 0; n < 4; ++n) {
        DrawNth(n);
        QCOMPARE(f().lineMode, 1);
        // The search after each line moves one slot on: 2 after the first line, 5 after the
        // fourth.
        QCOMPARE(f().lineSlot, n + 2);
    }
    // The fifth line fills the last slot, so the search that follows finds nothing and ends the
    // mode.
    DrawNth(4);
    CheckOff();
    QCOMPARE(f().lineSlot, 0);
    for (int i = 0; i < 5; ++i) {
        QVERIFY(w().Check1[i]->isChecked());
        // The literal is 20.0f because an int computed at run time may not be narrowed to float
        // inside braces.
        QVERIFY(f().Line4[i] == (Ends{40, 40 + 20.0f * i, 120, 40 + 20.0f * i}));
    }
    // With the mode off the pointer drags P again.
    const double before = f().angleP;
    // The press lands on P, rounded to a whole pixel; in line mode it would have started a line
    // instead.
    Draw({QPointF(f().px, f().py).toPoint(), {650, 200}});
    QVERIFY(f().angleP != before);
    QVERIFY(f().Line4[0] == (Ends{40, 40, 120, 40}));
}

void StraightLinesTest::allSlotsUsed_data() {
    QTest::addColumn<bool>("memo");
    QTest::newRow("memo-off") << false;
    QTest::newRow("memo-on") << true;
}

// With every box checked the button changes nothing, whatever mode is on.
void StraightLinesTest::allSlotsUsed() {
    QFETCH(bool, memo);
    // Checking a box by hand marks its slot as used without drawing anything, so the lines are
    // still parked at the end.
    for (QCheckBox* box : w().Check1) QTest::mouseClick(box, Qt::LeftButton);
    for (QCheckBox* box : w().Check1) QVERIFY(box->isChecked());
    if (memo) ClickMemo();
    ClickLines();
    QCOMPARE(f().lineMode, 0);
    QCOMPARE(f().lineSlot, 0);
    QVERIFY(!IsBold(w().Command5));
    // A refused switch must leave memo mode running, so the free slot has to be found before the
    // other mode is ended.
    QCOMPARE(f().memoMode, memo ? 1 : 0);
    QCOMPARE(IsBold(w().Command3), memo);
    for (QRadioButton* pen : w().Option1) QCOMPARE(pen->isEnabled(), memo);
    for (QRadioButton* colour : w().Option2) QVERIFY(!colour->isEnabled());
    // Entering memo mode selects the first pen, so this button is checked in the memo row alone.
    QCOMPARE(w().Option1[0]->isChecked(), memo);
    for (const OverlayLine& line : f().Line4) QCOMPARE(line.X1, kParked);
}

void StraightLinesTest::uncheckingDeletesLine() {
    ClickLines();
    for (int n = 0; n < 3; ++n) DrawNth(n);
    ClickLines();
    QTest::mouseClick(w().Check1[2], Qt::LeftButton);
    QVERIFY(!w().Check1[2]->isChecked());
    // Deleting parks x and keeps y: the third line was drawn at y = 40 + 20 * 2 = 80.
    QVERIFY(f().Line4[2] == (Ends{kParked, 80, kParked, 80}));
    QVERIFY(f().Line4[1] == (Ends{40, 60, 120, 60}));
    ClickLines();
    // Boxes 0 and 1 are still checked, so the first free one is index 2, which is slot 3.
    QCOMPARE(f().lineSlot, 3);
    Draw({{200, 600}, {300, 610}});
    QVERIFY(f().Line4[2] == (Ends{200, 600, 300, 610}));
    QCOMPARE(f().lineSlot, 4);
}

void StraightLinesTest::handCheckedBoxIsSkipped() {
    QTest::mouseClick(w().Check1[0], Qt::LeftButton);
    QVERIFY(w().Check1[0]->isChecked());
    QCOMPARE(f().Line4[0].X1, kParked);  // marked as used, yet no line
    ClickLines();
    // The search goes by the boxes, not by whether a line is really there.
    QCOMPARE(f().lineSlot, 2);
    Draw({{100, 600}, {300, 600}});
    QVERIFY(f().Line4[1] == (Ends{100, 600, 300, 600}));
    QCOMPARE(f().Line4[0].X1, kParked);
    QCOMPARE(f().lineSlot, 3);
}

// The slot is searched when the mode goes on and after each line, not when
// a box changes.
void StraightLinesTest::freedSlotWaitsForNextSearch() {
    ClickLines();
    DrawNth(0);
    QCOMPARE(f().lineSlot, 2);
    QTest::mouseClick(w().Check1[0], Qt::LeftButton);
    QCOMPARE(f().lineSlot, 2);
    QTest::mouseClick(w().Check1[1], Qt::LeftButton);  // checked by hand after the search
    QCOMPARE(f().lineSlot, 2);
    DrawNth(1);
    // The line goes to the slot found earlier, even though its box was checked by hand in the
    // meantime.
    QVERIFY(f().Line4[1] == (Ends{40, 60, 120, 60}));
    // The new search begins at the first box again and finds the one freed above.
    QCOMPARE(f().lineSlot, 1);
}

void StraightLinesTest::switchOffKeepsSlot() {
    ClickLines();
    DrawNth(0);
    ClickLines();
    CheckOff();
    QCOMPARE(f().lineSlot, 2);
    for (QRadioButton* pen : w().Option1) QVERIFY(!pen->isEnabled());
    QVERIFY(w().Option2[0]->isChecked());
}

void StraightLinesTest::lineOnEndsMemoMode() {
    ClickMemo();
    // This pen brings up Shape1, so the test can see that leaving memo mode hides it again.
    QTest::mouseClick(w().Option1[7], Qt::LeftButton);
    QVERIFY(f().Shape1.Visible);
    ClickLines();
    QCOMPARE(f().memoMode, 0);
    QCOMPARE(f().lineMode, 1);
    QVERIFY(!IsBold(w().Command3));
    QVERIFY(IsBold(w().Command5));
    QVERIFY(!f().Shape1.Visible);
    for (QRadioButton* pen : w().Option1) QVERIFY(!pen->isEnabled());
    QVERIFY(w().Option2[0]->isChecked());
    // The press now draws a line, not a memo stroke.
    const QImage before = ImageOf(gamen()->raster()).copy();
    Draw({{100, 600}, {300, 600}});
    QVERIFY(f().Line4[0] == (Ends{100, 600, 300, 600}));
    // A memo stroke would have changed the raster; a straight line lives in the overlay and leaves
    // it as it was.
    QCOMPARE(ImageOf(gamen()->raster()), before);
}

// A middle press only records the position; a release of any button ends
// the line being drawn.
void StraightLinesTest::otherButtons() {
    ClickLines();
    QTest::mouseClick(gamen(), Qt::MiddleButton, Qt::NoModifier, {100, 100});
    QCOMPARE(f().lineDragging, 0);
    QCOMPARE(f().Line4[0].X1, kParked);
    Draw({{100, 600}, {200, 600}, {300, 620}}, Qt::MiddleButton);
    QVERIFY(f().Line4[0] == (Ends{100, 600, 300, 620}));
    QVERIFY(w().Check1[0]->isChecked());
    // Had the left button's later release finished a line too, the slot would have moved on to 3.
    QCOMPARE(f().lineSlot, 2);
    QCOMPARE(f().Line4[1].X1, kParked);
}

void StraightLinesTest::linesSurviveClears() {
    ClickLines();
    Draw({{100, 600}, {300, 600}});
    QTest::mouseClick(gamen(), Qt::RightButton, Qt::NoModifier, {400, 600});
    QTest::mouseClick(w().Check5, Qt::LeftButton);
    QVERIFY(f().Line4[0] == (Ends{100, 600, 300, 600}));
    QCOMPARE(RenderGamen(*window).pixel(200, 600), qRgb(255, 0, 0));
    // The reset deletes them.
    QTest::mouseClick(w().Command1, Qt::LeftButton);
    // The reset parks the line as unchecking does, in x alone, so y stays at 600.
    QVERIFY(f().Line4[0] == (Ends{kParked, 600, kParked, 600}));
    QVERIFY(!w().Check1[0]->isChecked());
    CheckOff();
}

// The memo button, worked from the keyboard while the last free slot's line
// is being drawn, ends line mode; finishing that line afterwards must not
// switch line mode back on. A reset in between leaves no slot to finish.
void StraightLinesTest::finishAfterModeSwitchedOff() {
    ClickLines();
    for (int n = 0; n < 4; ++n) DrawNth(n);
    QTest::mousePress(gamen(), Qt::LeftButton, Qt::NoModifier, {200, 600});
    QTest::mouseMove(gamen(), {300, 600});
    // The space key works the button while the mouse button stays down in the drawing area, so the
    // line is still in progress when the mode changes.
    QTest::keyClick(w().Command3, Qt::Key_Space);
    QCOMPARE(f().memoMode, 1);
    QCOMPARE(f().lineDragging, 1);
    // Calls the finishing step directly, so it surely runs with line mode already off.
    LineUp(f(), 310, 610);
    QVERIFY(f().Line4[4] == (Ends{200, 600, 310, 610}));
    QCOMPARE(f().Check1[4].Value, 1);
    QCOMPARE(f().lineDragging, 0);
    QCOMPARE(f().lineMode, 0);
    QCOMPARE(f().memoMode, 1);
    QTest::mouseRelease(gamen(), Qt::LeftButton, Qt::NoModifier, {310, 610});

    QTest::mouseClick(w().Command1, Qt::LeftButton);
    ClickLines();
    QTest::mousePress(gamen(), Qt::LeftButton, Qt::NoModifier, {200, 600});
    QTest::keyClick(w().Command1, Qt::Key_Space);
    QCOMPARE(f().lineSlot, 0);
    // The reset left slot 0, which has no line or box, so finishing may only end the drag and must
    // check nothing.
    LineUp(f(), 310, 610);
    QCOMPARE(f().lineDragging, 0);
    QCOMPARE(f().lineMode, 0);
    for (int i = 0; i < 5; ++i) QVERIFY(!w().Check1[i]->isChecked());
    QTest::mouseRelease(gamen(), Qt::LeftButton, Qt::NoModifier, {310, 610});
}

QTEST_MAIN(StraightLinesTest)
#include "test_straight_lines.moc"
