// The grid: its lines, the button, and that it lies above everything painted
// into the raster.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "Controls.h"
#include "RasterImage.h"
#include "TestSupport.h"
#include "WindowTest.h"

namespace {

// qRgb sets alpha to 255, so the value can be compared directly with QImage::pixel.
constexpr QRgb kGridGrey = qRgb(192, 192, 192);

}  // namespace

// Checks the grid in three places: the line records in Line2 and Line3, the gridShown state with
// the button's bold face, and the pixels rendered. ClickGrid toggles and does not set, so the
// tests count on a hidden grid when they begin.
class GridTest : public WindowTest {
    Q_OBJECT

    void ClickGrid() { QTest::mouseClick(w().Command4, Qt::LeftButton); }
    // Counts the visible lines of both directions: 0 when hidden, 26 + 33 = 59 when shown. Any
    // other number means that some lines missed the toggle.
    int Shown() {
        int n = 0;
        for (const OverlayLine& line : f().Line2) n += line.Visible;
        for (const OverlayLine& line : f().Line3) n += line.Visible;
        return n;
    }

private slots:
    void linesAfterStart();
    void buttonToggles();
    void drawnOnScreen();
    void paintedInkLiesUnderGrid();
    void survivesClears();
    void resetHidesGrid();
};

void GridTest::linesAfterStart() {
    // Both outer lines count: 625 / 25 + 1 = 26 rows and 800 / 25 + 1 = 33 columns.
    QCOMPARE(int(f().Line2.size()), 26);
    QCOMPARE(int(f().Line3.size()), 33);
    for (int i = 0; i < 26; ++i) {
        const OverlayLine& row = f().Line2[i];
        QCOMPARE(row.X1, 0.0f);
        QCOMPARE(row.X2, 800.0f);
        QCOMPARE(row.Y1, 25.0f * i);
        QCOMPARE(row.Y2, 25.0f * i);
        QCOMPARE(row.BorderColor, QColor(kGridGrey));
        QCOMPARE(row.BorderWidth, 1);
    }
    for (int i = 0; i < 33; ++i) {
        const OverlayLine& column = f().Line3[i];
        QCOMPARE(column.Y1, 0.0f);
        QCOMPARE(column.Y2, 625.0f);
        QCOMPARE(column.X1, 25.0f * i);
        QCOMPARE(column.X2, 25.0f * i);
        QCOMPARE(column.BorderColor, QColor(kGridGrey));
        QCOMPARE(column.BorderWidth, 1);
    }
    QCOMPARE(f().Line2.back().Y1, 625.0f);
    QCOMPARE(f().Line3.back().X1, 800.0f);
    QCOMPARE(Shown(), 0);
    QCOMPARE(f().gridShown, 0);
    QVERIFY(!IsBold(w().Command4));
}

void GridTest::buttonToggles() {
    ClickGrid();
    QCOMPARE(Shown(), 59);
    QCOMPARE(f().gridShown, 1);
    QVERIFY(IsBold(w().Command4));
    ClickGrid();
    QCOMPARE(Shown(), 0);
    QCOMPARE(f().gridShown, 0);
    QVERIFY(!IsBold(w().Command4));
}

void GridTest::drawnOnScreen() {
    // The crossing is column 1 with row 24, between lies midway in a cell, and farEdge is past the
    // last column and row.
    const QPoint crossing(25, 600), between(37, 612), outerCorner(800, 625), farEdge(803, 627);
    // White before the click, so the grey found later comes from the grid.
    QCOMPARE(RenderGamen(*window).pixel(crossing), qRgb(255, 255, 255));
    ClickGrid();
    const QImage shown = RenderGamen(*window);
    // Every line shows, the outermost ones at x = 0 and y = 0 included.
    for (QPoint p : {crossing, QPoint(25, 612), QPoint(37, 600), outerCorner, QPoint(800, 300),
                     QPoint(400, 625), QPoint(0, 0), QPoint(0, 300), QPoint(300, 0)})
        QCOMPARE(shown.pixel(p), kGridGrey);
    QCOMPARE(shown.pixel(between), qRgb(255, 255, 255));
    QCOMPARE(shown.pixel(farEdge), qRgb(255, 255, 255));
    // In the window they lie just inside the frame: x = 0 on the first
    // column inside it, x = 25 25 px to its right.
    const QImage shot = window->grab().toImage();
    const int left = 8 + 1, top = 48 + 1;
    // Height 612 lies between the rows at 600 and 625, so grey here can come from a column alone;
    // likewise 787 below lies between the columns at 775 and 800.
    for (int x : {0, 25, 400, 800}) QCOMPARE(shot.pixel(left + x, top + 612), kGridGrey);
    for (int y : {0, 25, 325, 625}) QCOMPARE(shot.pixel(left + 787, top + y), kGridGrey);
    // White right beside the lines shows that they are one pixel wide and not shifted.
    for (int x : {1, 24, 26}) QCOMPARE(shot.pixel(left + x, top + 612), qRgb(255, 255, 255));
    QVERIFY(shot.pixel(left - 1, top + 612) != kGridGrey);
    QVERIFY(shot.pixel(left + 787, top - 1) != kGridGrey);
}

// Memo strokes and the angle marks are painted into the raster, the grid
// lies above it.
void GridTest::paintedInkLiesUnderGrid() {
    ClickGrid();
    QTest::mouseClick(w().Command3, Qt::LeftButton);
    QTest::mouseClick(w().Option1[6], Qt::LeftButton);
    // The stroke runs level from x = 40 to 140 between two rows and so crosses the columns at 50,
    // 75, 100 and 125. At 75 the raster must hold blue under a grey line; at 80 the blue shows.
    QTest::mousePress(gamen(), Qt::LeftButton, Qt::NoModifier, {40, 612});
    QTest::mouseMove(gamen(), {140, 612});
    QTest::mouseRelease(gamen(), Qt::LeftButton, Qt::NoModifier, {140, 612});
    const QImage shown = RenderGamen(*window);
    const QImage& raster = ImageOf(gamen()->raster());
    QCOMPARE(raster.pixel(75, 612), qRgb(0, 0, 255));
    QCOMPARE(shown.pixel(75, 612), kGridGrey);
    QCOMPARE(shown.pixel(80, 612), qRgb(0, 0, 255));
    // The blue wedge at O, on a grid crossing.
    QCOMPARE(raster.pixel(400, 335), qRgb(0, 0, 255));
    // Column 16 is at x = 400 and covers the wedge there; 403 is clear of it, and 335 lies between
    // the rows at 325 and 350.
    QCOMPARE(shown.pixel(400, 335), kGridGrey);
    QCOMPARE(shown.pixel(403, 335), qRgb(0, 0, 255));
}

void GridTest::survivesClears() {
    ClickGrid();
    // Copies from before the clicks, so that the lines can be compared whole afterwards and not
    // just counted.
    const auto rows = f().Line2;
    const auto columns = f().Line3;
    QTest::mouseClick(gamen(), Qt::RightButton, Qt::NoModifier, {300, 300});
    QTest::mouseClick(w().Check5, Qt::LeftButton);
    QVERIFY(f().Line2 == rows && f().Line3 == columns);
    QCOMPARE(Shown(), 59);
    QCOMPARE(RenderGamen(*window).pixel(25, 600), kGridGrey);
}

void GridTest::resetHidesGrid() {
    ClickGrid();
    QTest::mouseClick(w().Command1, Qt::LeftButton);
    QCOMPARE(Shown(), 0);
    QCOMPARE(f().gridShown, 0);
    QVERIFY(!IsBold(w().Command4));
    QCOMPARE(RenderGamen(*window).pixel(25, 600), qRgb(255, 255, 255));
    // The reset must put the toggle back along with the lines: if it still stood at shown, this
    // click would hide the grid and the count would stay 0.
    ClickGrid();
    QCOMPARE(Shown(), 59);
    QVERIFY(IsBold(w().Command4));
}

// Widgets need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(GridTest)
#include "test_grid.moc"
