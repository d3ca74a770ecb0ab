// The window moved between screens of different device pixel ratios, as
// the platform reports it: the drawing area's raster follows the ratio of
// the screen the window is on, keeping what was drawn.
#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "FigureSteps.h"
#include "MemoPen.h"
#include "Palette.h"
#include "PointerEvents.h"
#include "RasterImage.h"
#include "TestSupport.h"
#include "ThreeScreens.h"
#include "WindowTest.h"

class ScreenChangeTest : public WindowTest {
    Q_OBJECT
    void MoveTo(double ratio) {
        QScreen* screen = ScreenOfRatio(ratio);
        QVERIFY(screen);
        window->windowHandle()->setScreen(screen);
        QCoreApplication::processEvents();
        QCOMPARE(window->devicePixelRatioF(), ratio);
    }

private slots:
    void rasterFollowsTheScreen_data() {
        QTest::addColumn<double>("ratio");
        QTest::newRow("to-1.5") << 1.5;
        QTest::newRow("to-2") << 2.0;
    }
    void rasterFollowsTheScreen() {
        QFETCH(double, ratio);
        QCOMPARE(f().gamen.raster.Scale(), 1.0);
        MoveTo(ratio);
        const Raster& r = f().gamen.raster;
        QCOMPARE(r.Scale(), ratio);
        QCOMPARE(ImageOf(r).size(), w().gamen->size() * ratio);
        // Nothing but the marks was drawn: they are painted afresh.
        QVERIFY(HoldsOnlyMarks(f(), r));
        // What the screen shows is the new raster, one to one.
        w().gamen->Refresh();
        const QImage shown = w().gamen->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect inside = QRect(QPoint(0, 0), ImageOf(r).size()).adjusted(4, 4, -4, -4);
        // Inside the blue wedge and across its arc, clear of the radii above it.
        const QRect wedge(QPoint(int(396 * ratio), int(334 * ratio)), QSize(8, 24) * ratio);
        QVERIFY(shown.copy(wedge & inside) == ImageOf(r).copy(wedge & inside));
        MoveTo(1);
        QCOMPARE(f().gamen.raster.Scale(), 1.0);
        QVERIFY(HoldsOnlyMarks(f(), f().gamen.raster));
    }

    // A ratio the area is not told of, as when a screen's scale changes under
    // the window, is found by the next paint and taken up after it, as a
    // step of its own: no paint re-makes the raster.
    void ratioFoundByAPaintIsTakenUpAfterIt() {
        Form& form = f();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(form.gamen.raster.Scale(), 1.0);
        // The area takes ratio 2 while its screen stays at 1.
        w().gamen->SetScale(2);
        QCOMPARE(form.gamen.raster.Scale(), 2.0);
        PaintCounter paints;
        w().gamen->installEventFilter(&paints);
        w().gamen->repaint();
        QCOMPARE(paints.paints, 1);
        QCOMPARE(form.gamen.raster.Scale(), 2.0);
        QTRY_COMPARE(form.gamen.raster.Scale(), 1.0);
        QVERIFY(HoldsOnlyMarks(form, form.gamen.raster));
    }

    // A memo stroke drawn on one screen is still there on the other.
    void memoStrokeMovesAlong() {
        Command3_Click(f());
        SendLeft(w().gamen, QEvent::MouseButtonPress, QPointF(500, 150));
        SendLeft(w().gamen, QEvent::MouseMove, QPointF(600, 150));
        SendLeft(w().gamen, QEvent::MouseButtonRelease, QPointF(600, 150));
        MoveTo(2);
        const QImage& image = ImageOf(f().gamen.raster);
        QCOMPARE(image.pixel(1100, 300), PaletteColor(kRed));
        QCOMPARE(image.pixel(1100, 320), 0xffffffffu);
        QVERIFY(!HoldsOnlyMarks(f(), f().gamen.raster));
    }
};

int main(int argc, char* argv[]) {
    QTemporaryDir dir;
    if (!UseThreeOffscreenScreens(dir)) return 1;
    QApplication app(argc, argv);
    ScreenChangeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_screen_change.moc"
