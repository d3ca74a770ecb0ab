// Dragging P, A and B, driven through gamen's real mouse and touch events.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <cmath>

#include "Geometry.h"
#include "PointerEvents.h"
#include "RasterImage.h"
#include "TestPixels.h"
#include "TestSupport.h"
#include "TileProbes.h"
#include "WindowTest.h"

namespace {

constexpr QRgb kBluePixel = qRgb(0, 0, 255);
constexpr QRgb kRedPixel = qRgb(255, 0, 0);
constexpr QRgb kWhitePixel = qRgb(255, 255, 255);
constexpr double kTolerance = 1e-3;
// Degrees by which the 3.14 conversion may turn a point off the pointer's
// direction (most just short of a full turn).
constexpr double kSlack = 0.2;

// A pointer position at `degrees` and `distance` from O.
QPointF At(double degrees, double distance = 200) {
    // O is (400, 325) and angles grow counterclockwise from the right, so At(90) lies about 200
    // pixels above O. The default distance is less than the circle's radius of 260, so such a
    // pointer gives a direction but not a place on the circle.
    return PointOf(PointAt(400, 325, degrees, distance));
}

// Degrees between the directions of two vectors.
double DirectionGap(QPointF u, QPointF v) {
    // atan2 of the cross and dot products gives the signed angle between the vectors whatever
    // their lengths, so 359.9 and 0.1 degrees are 0.2 apart, not 359.8. A zero vector would come
    // out as 0, so callers must leave that case out.
    return std::abs(std::atan2(u.x() * v.y() - u.y() * v.x(), QPointF::dotProduct(u, v))) * 180 /
           M_PI;
}

bool Near(double a, double b) { return std::abs(a - b) <= kTolerance; }

}  // namespace

// Tests play a gesture through Press, Move and Release and read the outcome from the figure's
// fields, the raster or the window. The three helpers go through Send, which tracks the held
// buttons, so a test has to release what it pressed for later events to carry the right state.
// Literal numbers in the tests build on the start state: P at 110, A at 220 and B at 320 degrees.
class DraggingTest : public WindowTest {
    Q_OBJECT
    Qt::MouseButtons held;

    // Qt's mouse events report the buttons as they are after the change, so held is updated before
    // sending: a press includes its own button, a release no longer does. With left down, a right
    // press sends both and the right release sends left alone.
    void Send(QEvent::Type type, Qt::MouseButton button, QPointF at) {
        if (type == QEvent::MouseButtonPress) held |= button;
        if (type == QEvent::MouseButtonRelease) held &= ~button;
        SendPointer(gamen(), type, button, held, at);
    }
    void Press(QPointF at, Qt::MouseButton button = Qt::LeftButton) {
        Send(QEvent::MouseButtonPress, button, at);
    }
    void Move(QPointF at) { Send(QEvent::MouseMove, Qt::NoButton, at); }
    void Release(QPointF at, Qt::MouseButton button = Qt::LeftButton) {
        Send(QEvent::MouseButtonRelease, button, at);
    }
    QPointF P() { return {f().px, f().py}; }
    QPointF A() { return {f().ax, f().ay}; }
    QPointF B() { return {f().bx, f().by}; }
    // Reads the raster, which holds no overlays, so lines and labels can't cover the sampled spot.
    // The rounded point is used as a pixel index without scaling.
    QRgb RasterPixel(QPointF at) { return ImageOf(gamen()->raster()).pixel(at.toPoint()); }
    // A stroke the figure never paints, as a memo stroke would be.
    void PaintStroke() {
        gamen()->raster().Segment(20, 600, 780, 600, qRgb(0, 255, 0));
        gamen()->Refresh();
    }
    bool StrokeShown() { return RasterPixel({400, 600}) == qRgb(0, 255, 0); }
    // Shows or hides every overlay that is shown at the start of a drag.
    void SetOverlaysVisible(bool visible) {
        // Showing sets the flags to true without recalling earlier values, so this fits only a
        // figure whose listed overlays were visible beforehand. The change reaches the area with
        // the next Refresh, which is left to the caller.
        for (OverlayLine& l : f().Line1) l.Visible = visible;
        for (OverlayLabel& l : f().Label2) l.Visible = visible;
        f().Shape2.Visible = visible;
        f().Label7.Visible = visible;
    }
    // target counts as dragTarget does: 1 is P, 2 is A, and anything else is taken as B. A failing
    // QVERIFY returns from this helper only; the calling test goes on but is recorded as failed.
    void CheckPlacedAt(int target);

private slots:
    // Runs before each test and each data row. One object serves them all, so held is reset in
    // case a failed test returned before its Release.
    void init() {
        WindowTest::init();
        held = Qt::NoButton;
    }

    void pointFollowsPointer_data();
    void pointFollowsPointer();
    void dragPOntoArcRemovesInscribedMark();
    void dragBAcrossZeroKeepsReadouts();
    void dragAAcrossZeroWinds();
    void releaseOfAnyButtonEndsDrag_data();
    void releaseOfAnyButtonEndsDrag();
    void nonClear_data();
    void nonClear();
    void pressAwayChangesNothing();
    void hoverMovesOnlyCursorAndPosition_data();
    void hoverMovesOnlyCursorAndPosition();
    void rightButtonRepaintsInEveryMode_data();
    void rightButtonRepaintsInEveryMode();
    void pressesThatPickNothing_data();
    void pressesThatPickNothing();
    void touchDragsP();
    void screenShowsRasterAndOverlays_data();
    void screenShowsRasterAndOverlays();
};

// The point, its chords, its label and (for P) C and the diameter where the
// placement puts them for the current angle.
void DraggingTest::CheckPlacedAt(int target) {
    const auto corner = [](double degrees, double reach) {
        return PointOf(LabelCorner(PointAt(400, 325, degrees, 260 + reach)));
    };
    const auto labelAt = [](const OverlayLabel& l, QPointF c) {
        return Near(l.Left, c.x()) && Near(l.Top, c.y());
    };
    // Line ends must equal the point after conversion to float, with no tolerance, so a line can't
    // drift from the point it is tied to.
    const auto ends = [](const OverlayLine& l, QPointF q) {
        return l.X2 == float(q.x()) && l.Y2 == float(q.y());
    };
    const auto starts = [](const OverlayLine& l, QPointF q) {
        return l.X1 == float(q.x()) && l.Y1 == float(q.y());
    };
    if (target == 1) {
        QVERIFY(Near(P().x(), At(f().angleP, 260).x()) && Near(P().y(), At(f().angleP, 260).y()));
        QVERIFY(starts(f().Line1[3], P()) && starts(f().Line1[4], P()) &&
                starts(f().Line1[2], P()));
        const QPointF c = At(f().angleP + 180, 260);
        QVERIFY(Near(f().Line1[2].X2, c.x()) && Near(f().Line1[2].Y2, c.y()));
        QVERIFY(labelAt(f().Label2[0], corner(f().angleP, 40)));
        QVERIFY(labelAt(f().Label2[4], corner(f().angleP + 180, 30)));
    } else if (target == 2) {
        QVERIFY(Near(A().x(), At(f().angleA, 260).x()) && Near(A().y(), At(f().angleA, 260).y()));
        QVERIFY(ends(f().Line1[0], A()) && ends(f().Line1[3], A()));
        QVERIFY(labelAt(f().Label2[1], corner(f().angleA, 30)));
    } else {
        QVERIFY(Near(B().x(), At(f().angleB, 260).x()) && Near(B().y(), At(f().angleB, 260).y()));
        QVERIFY(ends(f().Line1[1], B()) && ends(f().Line1[4], B()));
        QVERIFY(labelAt(f().Label2[2], corner(f().angleB, 30)));
    }
}

void DraggingTest::pointFollowsPointer_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<double>("degrees");  // NaN: any, as long as P points at the pointer
    const double any = qQNaN();
    // Straight above and below O the horizontal offset is 0, so a slope can't be had by division.
    // On O there is no direction at all, and 90 is the expected answer.
    QTest::newRow("P-above-O") << 1 << QPointF(400, 10) << 90.0;
    QTest::newRow("P-below-O") << 1 << QPointF(400, 620) << 270.0;
    QTest::newRow("P-on-O") << 1 << QPointF(400, 325) << 90.0;
    QTest::newRow("P-left-of-O") << 1 << QPointF(10, 325) << 180.0;
    QTest::newRow("P-right-of-O") << 1 << QPointF(790, 325) << 0.0;
    QTest::newRow("P-near-O") << 1 << QPointF(403, 321) << any;
    QTest::newRow("P-far-outside") << 1 << QPointF(-2500, 4000) << any;
    QTest::newRow("P-lower-right") << 1 << QPointF(700, 500) << any;
    QTest::newRow("A-upper-left") << 2 << QPointF(150, 100) << any;
    QTest::newRow("A-far-right") << 2 << QPointF(5000, 300) << any;
    QTest::newRow("B-upper-right") << 3 << QPointF(650, 60) << any;
    QTest::newRow("B-below-O") << 3 << QPointF(400, 3000) << 270.0;
}

void DraggingTest::pointFollowsPointer() {
    QFETCH(int, target);
    QFETCH(QPointF, pointer);
    QFETCH(double, degrees);
    const QPointF start = target == 1 ? P() : target == 2 ? A() : B();
    Press(start);
    QCOMPARE(int(f().dragTarget), target);
    Move(start + QPointF(3, 3));
    Move(pointer);
    const double angle = target == 1 ? f().angleP : target == 2 ? f().angleA : f().angleB;
    const QPointF point = target == 1 ? P() : target == 2 ? A() : B();
    QVERIFY(angle >= 0 && angle < 360);
    // NaN equals no computed angle, so rows without an exact answer skip this. For doubles
    // QCOMPARE allows a tiny relative difference, which leaves no room around 0: P-right-of-O
    // needs exactly 0.
    if (!std::isnan(degrees)) QCOMPARE(angle, degrees);
    // On the circle, in the pointer's direction up to the 3.14 conversion.
    QVERIFY(Near(std::hypot(point.x() - 400, point.y() - 325), 260));
    const QPointF o(400, 325);
    // Taking pi as 3.14 changes an angle by a factor of about 1.0005, which near 360 degrees
    // amounts to 0.18 and stays under kSlack. A pointer on O has no direction to compare.
    if (pointer != o) QVERIFY(DirectionGap(point - o, pointer - o) < kSlack);
    CheckPlacedAt(target);
    Release(pointer);
    QCOMPARE(int(f().dragTarget), 0);
}

// A is at 220 and B at 320, so the moves take P past A and onto the arc between them. There
// Label5[1] gives way to Label6[1] and the red wedge goes, while the central wedge doesn't depend
// on P.
void DraggingTest::dragPOntoArcRemovesInscribedMark() {
    w().Check2[1]->setChecked(true);
    QVERIFY(w().Label5[1]->isVisible());
    QVERIFY(CountPixels(ImageOf(gamen()->raster()), kRedPixel) > 0);
    Press(P());
    for (double degrees : {130, 180, 230, 260}) Move(At(degrees));
    Move({400, 600});
    Release({400, 600});
    QCOMPARE(f().angleP, 270.0);
    QCOMPARE(int(f().dragTarget), 0);
    QVERIFY(w().Label5[1]->isHidden());
    QVERIFY(w().Label6[1]->isVisible());
    QCOMPARE(CountPixels(ImageOf(gamen()->raster()), kRedPixel), 0);
    QCOMPARE(RasterPixel({400, 335}), kBluePixel);  // the central wedge stays
}

void DraggingTest::dragBAcrossZeroKeepsReadouts() {
    w().Check2[0]->setChecked(true);
    w().Check2[1]->setChecked(true);
    // The expected texts are derived from the stored angle, so small rounding in the pointer
    // position doesn't matter. With angleB just above 20 and turnsB at 1, the central angle is 20
    // + 360 - 220 = 160 and its half 80. An odd 121 gives 60 from the integer division and the
    // text 60.5.
    const auto checkReadouts = [&] {
        const int central = int(std::floor(f().angleB)) + 360 * f().turnsB - 220;
        QCOMPARE(w().Label5[0]->text(), QString::number(central));
        const QString half =
            central % 2 ? QStringLiteral("%1.5").arg(central / 2) : QString::number(central / 2);
        QCOMPARE(w().Label5[1]->text(), half);
    };
    Press(B());
    for (double degrees : {330, 345, 355}) Move(At(degrees));
    QCOMPARE(f().turnsB, 0);
    // From 355 to 5, B passes 0 going up, so one turn is added; the step on to 20 passes nothing
    // and must not add another.
    Move(At(5));
    QCOMPARE(f().turnsB, 1);
    Move(At(20));
    QCOMPARE(f().turnsB, 1);
    checkReadouts();
    QVERIFY(f().angleB < 21);
    QVERIFY(w().Label5[1]->isVisible());
    // The wedge at O spans 220 to 380 degrees, through 0.
    QCOMPARE(RasterPixel(At(300, 20)), kBluePixel);
    QCOMPARE(RasterPixel(At(10, 20)), kBluePixel);
    QCOMPARE(RasterPixel(At(120, 20)), kWhitePixel);
    Move(At(5));
    Move(At(350));
    QCOMPARE(f().turnsB, 0);
    Move(At(340));
    Release(At(340));
    checkReadouts();
    QCOMPARE(RasterPixel(At(10, 20)), kWhitePixel);
}

// Going down from 10 to 350, A passes 0, and a turn of -1 puts it at -10, which is 330 degrees
// before B. At 300 the same turn would make the sweep 320 - (300 - 360) = 380, more than a full
// circle, so turnsA returns to 0 and the sweep is 20.
void DraggingTest::dragAAcrossZeroWinds() {
    Press(A());
    for (double degrees : {180, 90, 40, 10}) Move(At(degrees));
    QCOMPARE(f().turnsA, 0);
    Move(At(350));
    QCOMPARE(f().turnsA, -1);
    Move(At(300));  // below B at 320
    QCOMPARE(f().turnsA, 0);
    Release(At(300));
    CheckPlacedAt(2);
}

void DraggingTest::releaseOfAnyButtonEndsDrag_data() {
    QTest::addColumn<Qt::MouseButton>("other");
    QTest::newRow("right-button") << Qt::RightButton;
    QTest::newRow("middle-button") << Qt::MiddleButton;
}

// The other button goes down and up in the middle of a left drag of P. Its release ends the drag
// although the left button stays down, so the move after it may change neither the angle nor the
// raster.
void DraggingTest::releaseOfAnyButtonEndsDrag() {
    QFETCH(Qt::MouseButton, other);
    Press(P());
    Move(At(100));
    QVERIFY(std::abs(f().angleP - 100) < kSlack);
    Press(At(100), other);
    Release(At(100), other);
    QCOMPARE(int(f().dragTarget), 0);
    gamen()->Refresh();
    const QImage before = ImageOf(gamen()->raster()).copy();
    const double angle = f().angleP;
    Move(At(60));  // the left button is still held
    QCOMPARE(f().angleP, angle);
    QCOMPARE(ImageOf(gamen()->raster()), before);
    Release(At(60));
}

void DraggingTest::nonClear_data() {
    QTest::addColumn<bool>("nonClear");
    QTest::newRow("nonClear-keeps-old-marks") << true;
    QTest::newRow("clears-old-marks") << false;
}

void DraggingTest::nonClear() {
    QFETCH(bool, nonClear);
    w().Check3->setChecked(nonClear);
    PaintStroke();
    const QPointF oldWedge(315, 100);  // inside the red wedge at P's start
    QCOMPARE(RasterPixel(oldWedge), kRedPixel);
    Press(P());
    for (double degrees : {90, 60, 30}) Move(At(degrees));
    Release(At(30));
    QCOMPARE(RasterPixel(oldWedge), nonClear ? kRedPixel : kWhitePixel);
    QCOMPARE(StrokeShown(), nonClear);
    // The new marks are painted either way.
    const QPointF inscribedDirection =
        P() + (At(f().angleP / 2 + 90 + (220 + 320) / 4.0, 20) - QPointF(400, 325));
    // The chords leave P at (p + a) / 2 + 90 and (p + b) / 2 + 90 degrees, and their mean is p / 2
    // + 90 + (a + b) / 4. For P at 30 that is 15 + 90 + 135 = 240, halfway between 215 and 265, so
    // a spot 20 pixels along it lies inside the wedge.
    QCOMPARE(RasterPixel(inscribedDirection), kRedPixel);
    QCOMPARE(RasterPixel({400, 335}), kBluePixel);
}

void DraggingTest::pressAwayChangesNothing() {
    PaintStroke();
    const QImage before = ImageOf(gamen()->raster()).copy();
    const QString central = w().Label5[0]->text();
    Press({60, 60});
    QCOMPARE(int(f().dragTarget), 0);
    for (QPointF at : {P(), A(), QPointF(400, 325), B(), QPointF(-100, 900)}) {
        Move(at);
        // Asking after every move also catches painting that a later move would undo, which
        // comparing the images at the end would miss.
        QVERIFY(TakeDirty(gamen()->raster()).IsEmpty());
    }
    Release({-100, 900});
    QCOMPARE(f().angleP, 110.0);
    QCOMPARE(f().angleA, 220.0);
    QCOMPARE(f().angleB, 320.0);
    QCOMPARE(ImageOf(gamen()->raster()), before);
    QCOMPARE(w().Label5[0]->text(), central);
}

void DraggingTest::hoverMovesOnlyCursorAndPosition_data() {
    QTest::addColumn<int>("memoMode");
    QTest::addColumn<int>("lineMode");
    QTest::newRow("drag-mode") << 0 << 0;
    QTest::newRow("memo-mode") << 1 << 0;
    QTest::newRow("line-mode") << 0 << 1;
}

void DraggingTest::hoverMovesOnlyCursorAndPosition() {
    QFETCH(int, memoMode);
    QFETCH(int, lineMode);
    f().memoMode = memoMode;
    f().lineMode = lineMode;
    const QImage before = ImageOf(gamen()->raster()).copy();
    Move({123.5, 234.25});
    // Shape1 is centred on the pointer as a box of 57 by 41: 123.5 - 28.5 = 95 and 234.25 - 20.5 =
    // 213.75.
    QCOMPARE(f().Shape1.Left, 123.5f - 57 / 2.0f);
    QCOMPARE(f().Shape1.Top, 234.25f - 41 / 2.0f);
    QCOMPARE(f().lastX, 123.5f);
    QCOMPARE(f().lastY, 234.25f);
    Move({-40, 700});  // outside gamen, as while a button is held
    QCOMPARE(f().Shape1.Left, -40 - 57 / 2.0f);
    QCOMPARE(f().lastY, 700.0f);
    // A press records its position, a release does not.
    Press({10, 20}, Qt::MiddleButton);
    Release({30, 40}, Qt::MiddleButton);
    QCOMPARE(f().lastX, 10.0f);
    QCOMPARE(f().lastY, 20.0f);
    QCOMPARE(f().angleP, 110.0);
    QCOMPARE(ImageOf(gamen()->raster()), before);
}

void DraggingTest::rightButtonRepaintsInEveryMode_data() { hoverMovesOnlyCursorAndPosition_data(); }

void DraggingTest::rightButtonRepaintsInEveryMode() {
    QFETCH(int, memoMode);
    QFETCH(int, lineMode);
    f().memoMode = memoMode;
    f().lineMode = lineMode;
    PaintStroke();
    Press({500, 200}, Qt::RightButton);
    QVERIFY(!StrokeShown());
    QCOMPARE(RasterPixel({400, 335}), kBluePixel);
    QCOMPARE(RasterPixel({315, 100}), kRedPixel);
    Release({500, 200}, Qt::RightButton);
    QCOMPARE(f().lastX, 500.0f);
    QCOMPARE(f().memoMode, memoMode);
    QCOMPARE(f().lineMode, lineMode);
    QCOMPARE(int(f().dragTarget), 0);
    QCOMPARE(f().angleP, 110.0);
}

void DraggingTest::pressesThatPickNothing_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("memoMode");
    QTest::addColumn<int>("lineMode");
    QTest::newRow("middle-button") << Qt::MiddleButton << 0 << 0;
    QTest::newRow("right-button") << Qt::RightButton << 0 << 0;
    QTest::newRow("left-in-memo-mode") << Qt::LeftButton << 1 << 0;
    QTest::newRow("left-in-line-mode") << Qt::LeftButton << 0 << 1;
}

void DraggingTest::pressesThatPickNothing() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, memoMode);
    QFETCH(int, lineMode);
    f().memoMode = memoMode;
    f().lineMode = lineMode;
    // The press lands exactly on P, so it is the button or the mode that keeps P from being
    // picked, not a miss.
    const QPointF p = P();
    Press(p, button);
    QCOMPARE(int(f().dragTarget), 0);
    QCOMPARE(f().lastX, float(p.x()));
    Move(At(30));
    QCOMPARE(f().angleP, 110.0);
    QCOMPARE(P(), p);
    Release(At(30), button);
}

void DraggingTest::touchDragsP() {
    QPointingDevice* screen = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    // Touch positions are whole pixels here, so the press may be half a pixel off P on either axis
    // and must still pick it. The id 0 makes press, moves and release one finger's gesture.
    QTest::touchEvent(gamen(), screen).press(0, P().toPoint());
    QCOMPARE(int(f().dragTarget), 1);
    for (double degrees : {100, 80, 60})
        QTest::touchEvent(gamen(), screen).move(0, At(degrees).toPoint());
    QVERIFY2(std::abs(f().angleP - 60) < kSlack, qPrintable(QString::number(f().angleP)));
    CheckPlacedAt(1);
    QTest::touchEvent(gamen(), screen).release(0, At(60).toPoint());
    QCOMPARE(int(f().dragTarget), 0);
}

void DraggingTest::screenShowsRasterAndOverlays_data() {
    QTest::addColumn<bool>("band");
    QTest::newRow("wedges-only") << false;
    QTest::newRow("with-band") << true;
}

void DraggingTest::screenShowsRasterAndOverlays() {
    // gamen repaints only what changed; what reaches the window's backing
    // store must still equal raster and overlays after every step.
    QFETCH(bool, band);
    w().Check5->setChecked(band);
    w().Check4->setChecked(true);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const auto screen = [&] {
        QCoreApplication::processEvents();
        const QPoint at = gamen()->mapTo(window.get(), QPoint(0, 0));
        return window->screen()
            ->grabWindow(window->winId(), at.x(), at.y(), gamen()->width(), gamen()->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // grab() renders the widget afresh into a pixmap, so it gives the full picture whatever
    // partial updates left on the screen.
    const auto grab = [&] {
        return gamen()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto check = [&](const char* step) {
        const QImage fresh = grab();
        QVERIFY2(screen() == fresh, step);
        // Overlays that held still are drawn from pictures of themselves;
        // after one more refresh every overlay is, and nothing may differ.
        gamen()->Refresh();
        QVERIFY2(grab() == fresh, step);
        // With the overlays hidden it is the raster.
        SetOverlaysVisible(false);
        gamen()->Refresh();
        QVERIFY2(screen() == ImageOf(gamen()->raster()), step);
        SetOverlaysVisible(true);
        gamen()->Refresh();
    };
    check("start");
    Press(P());
    // P passes 0 between 20 and 300 and then lies on the arc between A and B, where the red wedge
    // disappears.
    for (double degrees : {100, 60, 20, 300, 250}) {
        Move(At(degrees));
        check("drag P");
    }
    Release(At(250));
    w().Check3->setChecked(true);
    Press(B());
    for (double degrees : {340, 10, 100}) {
        Move(At(degrees));
        check("drag B without clearing");
    }
    Release(At(100));
    Press({700, 100}, Qt::RightButton);
    check("right button");
    // A label whose text grows is shown whole.
    OverlayLabel& o = f().Label2[3];
    o.Caption = "OOOOOO";
    gamen()->Refresh();
    check("longer caption");
    const QImage shown = screen();
    int dark = 0;
    // The longer caption has to reach this strip, 60 to 90 pixels right of the label's left edge.
    // Text cut off at the old width would leave it without enough dark pixels.
    for (int x = int(o.Left) + 60; x < int(o.Left) + 90; ++x)
        for (int y = int(o.Top); y < int(o.Top) + 29; ++y) dark += qGray(shown.pixel(x, y)) < 100;
    QVERIFY(dark > 20);
}

QTEST_MAIN(DraggingTest)
#include "test_dragging.moc"
