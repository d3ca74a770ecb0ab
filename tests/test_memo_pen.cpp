// The memo pen, driven through real mouse events on gamen and on the
// buttons; stroke widths and colours are measured on the raster.
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <vector>

#include "Controls.h"
#include "PointerEvents.h"
#include "RasterImage.h"
#include "SegmentDistance.h"
#include "TestPixels.h"
#include "TestSupport.h"
#include "WindowTest.h"

namespace {

constexpr QRgb kRedInk = qRgb(255, 0, 0), kGreenInk = qRgb(0, 255, 0), kBlueInk = qRgb(0, 0, 255),
               kWhiteInk = qRgb(255, 255, 255);
// Earlier ink under the strokes, so that white eraser strokes show too.
constexpr QRgb kGround = qRgb(64, 64, 64);

// Mean width across the middle of a long straight stroke from a to b: the
// pixels of `colour` whose centres project into the middle half of the
// stroke, per pixel of length.
double MeanWidth(const QImage& image, QPointF a, QPointF b, QRgb colour) {
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    const QPointF u = d / length;
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != colour) continue;
            const QPointF v = QPointF(x, y) - a;
            const double along = QPointF::dotProduct(v, u);
            const double across = std::abs(v.x() * u.y() - v.y() * u.x());
            n += along >= length / 4 && along <= 3 * length / 4 && across < 30;
        }
    }
    return n / (length / 2);
}

}  // namespace

class MemoPenTest : public WindowTest {
    Q_OBJECT
    QImage raster() { return ImageOf(gamen()->raster()); }

    // A stroke through real mouse events: press, one move per further point,
    // release.
    void Stroke(const std::vector<QPoint>& points) {
        QTest::mousePress(gamen(), Qt::LeftButton, Qt::NoModifier, points.front());
        for (std::size_t i = 1; i < points.size(); ++i) QTest::mouseMove(gamen(), points[i]);
        QTest::mouseRelease(gamen(), Qt::LeftButton, Qt::NoModifier, points.back());
    }
    // A move with no button held.
    void Hover(QPoint at) {
        SendPointer(gamen(), QEvent::MouseMove, Qt::NoButton, Qt::NoButton, at);
    }
    void ClickMemo() { QTest::mouseClick(w().Command3, Qt::LeftButton); }
    void ChoosePen(int index) { QTest::mouseClick(w().Option1[index], Qt::LeftButton); }
    void DragP(QPoint to) {
        Stroke({QPointF(f().px, f().py).toPoint(), to});
        QCOMPARE(int(f().dragTarget), 0);
    }
    void PaintGround() { gamen()->raster().Fill(kGround); }
    // A long horizontal stroke at row y in several segments, and a diagonal
    // one starting at x0; both measured across.
    void CheckStrokes(int y, int x0, QRgb colour, int width);

private slots:
    void firstSwitchOnGivesRedThin();
    void pens_data();
    void pens();
    void widthAfterRepaint_data();
    void widthAfterRepaint();
    void strokeStartsAtPressPoint();
    void onlyHeldStrokesDraw();
    void fastStrokeHasNoGaps();
    void eraserCursor_data();
    void eraserCursor();
    void switchOffHidesCursorAndDisablesPens();
    void memoOnEndsLineMode();
    void eraserCoversMarks();
    void overlaysSurviveClearsAndEraser_data();
    void overlaysSurviveClearsAndEraser();
};

void MemoPenTest::CheckStrokes(int y, int x0, QRgb colour, int width) {
    std::vector<QPoint> line;
    for (int x = 60; x <= 760; x += 100) line.emplace_back(x, y);
    Stroke(line);
    // Between two joins, well inside the stroke.
    QCOMPARE(CountPixels(raster(), QRect(410, y - 14, 1, 29), colour), width);
    QCOMPARE(raster().pixel(410, y - (width + 1) / 2 - 1), kGround);
    const QPoint a(x0, 60), b(x0 + 90, 240);
    Stroke({a, (a + b) / 2, b});
    QVERIFY2(std::abs(MeanWidth(raster(), a, b, colour) - width) < 0.5,
             qPrintable(QString::number(MeanWidth(raster(), a, b, colour))));
}

void MemoPenTest::firstSwitchOnGivesRedThin() {
    QVERIFY(w().Option2[0]->isChecked());
    ClickMemo();
    QCOMPARE(f().memoMode, 1);
    QVERIFY(IsBold(w().Command3));
    QVERIFY(w().Option1[0]->isChecked());
    for (QRadioButton* pen : w().Option1) QVERIFY(pen->isEnabled());
    for (QRadioButton* colour : w().Option2) QVERIFY(!colour->isEnabled());
    QVERIFY(!f().Shape1.Visible);
    PaintGround();
    CheckStrokes(610, 20, kRedInk, 3);
}

void MemoPenTest::pens_data() {
    QTest::addColumn<int>("pen");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<int>("width");
    QTest::newRow("red-thin") << 0 << kRedInk << 3;
    QTest::newRow("green-thin") << 1 << kGreenInk << 3;
    QTest::newRow("blue-thin") << 2 << kBlueInk << 3;
    QTest::newRow("eraser-thin") << 3 << kWhiteInk << 15;
    QTest::newRow("red-bold") << 4 << kRedInk << 6;
    QTest::newRow("green-bold") << 5 << kGreenInk << 6;
    QTest::newRow("blue-bold") << 6 << kBlueInk << 6;
    QTest::newRow("eraser-bold") << 7 << kWhiteInk << 20;
}

void MemoPenTest::pens() {
    QFETCH(int, pen);
    QFETCH(QRgb, colour);
    QFETCH(int, width);
    ClickMemo();
    ChoosePen(pen);
    QVERIFY(w().Option1[pen]->isChecked());
    QCOMPARE(f().Shape1.Visible, pen == 3 || pen == 7);
    PaintGround();
    CheckStrokes(610, 20, colour, width);
}

enum Repaint { kRightButton, kArcBox, kMemoOffDragOn };

void MemoPenTest::widthAfterRepaint_data() {
    QTest::addColumn<int>("pen");
    QTest::addColumn<int>("repaint");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("redThinRuns");  // runs of the red thin pen's handler
    QTest::newRow("blue-bold-right-button") << 6 << int(kRightButton) << kBlueInk << 6 << 0;
    QTest::newRow("blue-bold-arc-box") << 6 << int(kArcBox) << kBlueInk << 6 << 0;
    QTest::newRow("red-thin-right-button") << 0 << int(kRightButton) << kRedInk << 3 << 0;
    QTest::newRow("green-thin-arc-box") << 1 << int(kArcBox) << kGreenInk << 3 << 0;
    QTest::newRow("eraser-bold-right-button") << 7 << int(kRightButton) << kWhiteInk << 20 << 0;
    // Red thin was the last choice of the group, so switching memo on again
    // selects nothing new and the pen keeps the width it had.
    QTest::newRow("red-thin-memo-off-drag-on") << 0 << int(kMemoOffDragOn) << kRedInk << 3 << 0;
    // Another pen was selected: switching on selects red thin and its
    // handler sets the thin width.
    QTest::newRow("blue-bold-memo-off-drag-on") << 6 << int(kMemoOffDragOn) << kRedInk << 3 << 1;
}

void MemoPenTest::widthAfterRepaint() {
    QFETCH(int, pen);
    QFETCH(int, repaint);
    QFETCH(QRgb, colour);
    QFETCH(int, width);
    QFETCH(int, redThinRuns);
    ClickMemo();
    ChoosePen(pen);
    Stroke({{60, 500}, {120, 500}});
    int redThin = 0;
    Control& option = f().Option1[0];
    option.Click = [&redThin, run = option.Click](Form& f, std::int16_t index) {
        ++redThin;
        run(f, index);
    };
    if (repaint == kRightButton) {
        QTest::mouseClick(gamen(), Qt::RightButton, Qt::NoModifier, {300, 300});
    } else if (repaint == kArcBox) {
        QTest::mouseClick(w().Check5, Qt::LeftButton);
        QVERIFY(w().Check5->isChecked());
    } else {
        ClickMemo();
        const double before = f().angleP;
        DragP({650, 200});
        QVERIFY(f().angleP != before);
        QCOMPARE(gamen()->raster().DrawWidth(), pen == 0 ? 3 : 6);
        ClickMemo();
    }
    // Every repaint cleared the old stroke.
    QCOMPARE(raster().pixel(90, 500), kWhiteInk);
    QCOMPARE(redThin, redThinRuns);
    PaintGround();
    CheckStrokes(610, 20, colour, width);
}

void MemoPenTest::strokeStartsAtPressPoint() {
    ClickMemo();
    ChoosePen(4);
    Hover({10, 10});
    Stroke({{50, 500}, {90, 500}, {90, 540}});
    for (QPoint p : {QPoint(50, 500), QPoint(70, 500), QPoint(90, 520), QPoint(90, 540)})
        QCOMPARE(raster().pixel(p), kRedInk);
    // Nothing from the hover position: the press recorded its own.
    QCOMPARE(raster().pixel(50, 255), kWhiteInk);
    QCOMPARE(raster().pixel(45, 500), kWhiteInk);
    QCOMPARE(f().penDown, 0);
}

void MemoPenTest::onlyHeldStrokesDraw() {
    ClickMemo();
    const QImage before = raster().copy();
    for (QPoint p : {QPoint(50, 600), QPoint(300, 610), QPoint(700, 40)}) Hover(p);
    QCOMPARE(raster(), before);
    Stroke({{50, 600}, {100, 600}});
    const QImage stroked = raster().copy();
    QVERIFY(stroked != before);
    Hover({200, 600});
    Hover({250, 20});
    QCOMPARE(raster(), stroked);
    // A right-button press in memo mode starts no stroke.
    QTest::mousePress(gamen(), Qt::RightButton, Qt::NoModifier, {60, 450});
    QCOMPARE(f().penDown, 0);
    QTest::mouseMove(gamen(), {120, 450});
    QTest::mouseRelease(gamen(), Qt::RightButton, Qt::NoModifier, {120, 450});
    QCOMPARE(raster().pixel(90, 450), kWhiteInk);
    QCOMPARE(raster().pixel(75, 600), kWhiteInk);  // the press cleared the stroke
}

// Few, long moves as a fast hand makes them: every pixel near the path is
// inked, turns included, and nothing far from it.
void MemoPenTest::fastStrokeHasNoGaps() {
    ClickMemo();
    ChoosePen(7);
    PaintGround();
    const std::vector<QPoint> path = {{40, 420}, {130, 380}, {45, 300}, {125, 230}, {40, 120}};
    Stroke(path);
    for (int y = 80; y <= 460; ++y) {
        for (int x = 0; x <= 180; ++x) {
            double d = 1e9;
            for (std::size_t i = 1; i < path.size(); ++i)
                d = std::min(d, DistanceToSegment(QPointF(x, y), path[i - 1], path[i]));
            const bool inked = raster().pixel(x, y) == kWhiteInk;
            if (d <= 9) QVERIFY2(inked, qPrintable(QString("gap at %1,%2").arg(x).arg(y)));
            if (d >= 11) QVERIFY2(!inked, qPrintable(QString("blot at %1,%2").arg(x).arg(y)));
        }
    }
}

void MemoPenTest::eraserCursor_data() {
    QTest::addColumn<int>("pen");
    QTest::newRow("thin-eraser") << 3;
    QTest::newRow("bold-eraser") << 7;
}

void MemoPenTest::eraserCursor() {
    QFETCH(int, pen);
    ClickMemo();
    ChoosePen(pen);
    QVERIFY(f().Shape1.Visible);
    QCOMPARE(f().Shape1.Width, 15.0f);
    QCOMPARE(f().Shape1.Height, 41.0f);
    Hover({300, 610});
    QCOMPARE(f().Shape1.Left, 292.5f);
    QCOMPARE(f().Shape1.Top, 589.5f);
    // A circle 15 px across around the pointer, none of the 41 px height.
    const QImage shown = RenderGamen(*window);
    const auto dark = [&](int x, int y) { return qGray(shown.pixel(x, y)) < 128; };
    QVERIFY(dark(293, 610) && dark(307, 610) && dark(300, 603) && dark(300, 617));
    QVERIFY(!dark(300, 610) && !dark(292, 610) && !dark(308, 610) && !dark(300, 601) &&
            !dark(300, 619));
    // Another pen hides it again.
    ChoosePen(pen == 3 ? 2 : 6);
    QVERIFY(!f().Shape1.Visible);
}

void MemoPenTest::switchOffHidesCursorAndDisablesPens() {
    ClickMemo();
    ChoosePen(3);
    ClickMemo();
    QCOMPARE(f().memoMode, 0);
    QVERIFY(!IsBold(w().Command3));
    QVERIFY(!f().Shape1.Visible);
    for (QRadioButton* pen : w().Option1) QVERIFY(!pen->isEnabled());
    QVERIFY(w().Option1[3]->isChecked());
    // Strokes end with memo mode: the pointer drags the figure again.
    Stroke({{60, 600}, {160, 600}});
    QCOMPARE(raster().pixel(110, 600), kWhiteInk);
    ClickMemo();
    QVERIFY(w().Option1[0]->isChecked());
    QVERIFY(!f().Shape1.Visible);
    QCOMPARE(f().penColor, 12);
    QCOMPARE(gamen()->raster().DrawWidth(), 3);
}

void MemoPenTest::memoOnEndsLineMode() {
    QTest::mouseClick(w().Command5, Qt::LeftButton);
    QCOMPARE(f().lineMode, 1);
    ClickMemo();
    QCOMPARE(f().lineMode, 0);
    QCOMPARE(f().lineSlot, 1);  // kept
    QVERIFY(!IsBold(w().Command5));
    QVERIFY(IsBold(w().Command3));
    for (QRadioButton* colour : w().Option2) QVERIFY(!colour->isEnabled());
    // The press draws memo, not a line.
    Stroke({{60, 600}, {160, 600}});
    QCOMPARE(raster().pixel(110, 600), kRedInk);
    QCOMPARE(f().Line4[0].X1, 1000.0f);
    QVERIFY(!w().Check1[0]->isChecked());
}

void MemoPenTest::eraserCoversMarks() {
    const QPoint wedge(400, 335);  // inside the blue wedge at O
    QCOMPARE(raster().pixel(wedge), kBlueInk);
    ClickMemo();
    ChoosePen(7);
    Stroke({{370, 335}, {430, 335}});
    QCOMPARE(raster().pixel(wedge), kWhiteInk);
    // The right button paints the marks anew.
    QTest::mouseClick(gamen(), Qt::RightButton, Qt::NoModifier, {600, 600});
    QCOMPARE(raster().pixel(wedge), kBlueInk);
}

void MemoPenTest::overlaysSurviveClearsAndEraser_data() {
    QTest::addColumn<int>("action");  // 0 right button, 1 arc box, 2 eraser over them
    QTest::newRow("right-button") << 0;
    QTest::newRow("arc-box") << 1;
    QTest::newRow("eraser") << 2;
}

void MemoPenTest::overlaysSurviveClearsAndEraser() {
    QFETCH(int, action);
    QTest::mouseClick(w().Command7[0], Qt::LeftButton);  // a trace of P where it starts
    DragP({650, 200});
    QTest::mouseClick(w().Command5, Qt::LeftButton);
    Stroke({{30, 612}, {770, 612}});
    QTest::mouseClick(w().Command4, Qt::LeftButton);
    ClickMemo();
    ChoosePen(7);
    Stroke({{20, 40}, {21, 40}});  // some ink for the clears to remove
    const auto lines = f().Line4;
    const auto traces = f().Line5;
    const auto traceLabels = f().Label3;
    const auto rows = f().Line2;
    const auto columns = f().Line3;
    const OverlayShape cursor = f().Shape1;

    const QPoint onLine(110, 612), onTrace(256, 286), onGrid(75, 460);
    if (action == 0) {
        QTest::mouseClick(gamen(), Qt::RightButton, Qt::NoModifier, {600, 600});
    } else if (action == 1) {
        QTest::mouseClick(w().Check5, Qt::LeftButton);
    } else {
        Stroke({{30, 612}, {770, 612}});
        Stroke({QPointF(f().Line5[0].X1, f().Line5[0].Y1).toPoint(),
                QPointF(f().Line5[0].X2, f().Line5[0].Y2).toPoint()});
        Stroke({{75, 420}, {75, 500}});
    }
    QCOMPARE(f().Line4, lines);
    QCOMPARE(f().Line5, traces);
    QCOMPARE(f().Label3, traceLabels);
    QVERIFY(f().Line2 == rows && f().Line3 == columns);
    QCOMPARE(f().Shape1.Visible, cursor.Visible);
    QCOMPARE(f().Shape1.Width, cursor.Width);
    QCOMPARE(f().Shape1.Height, cursor.Height);

    Hover({600, 300});
    const QImage shown = RenderGamen(*window);
    QCOMPARE(shown.pixel(onLine), kRedInk);
    QCOMPARE(shown.pixel(onTrace), qRgb(0, 128, 0));
    QCOMPARE(shown.pixel(onGrid), qRgb(192, 192, 192));
    QVERIFY(qGray(shown.pixel(593, 300)) < 128);  // the cursor's outline
}

QTEST_MAIN(MemoPenTest)
#include "test_memo_pen.moc"
