#include <QtTest>
#include <random>

#include "DrawingArea.h"
#include "RandomPainting.h"
#include "RasterImage.h"

// The drawing area repaints only raster pixels that differ from what it
// shows; whatever was painted, cleared and painted again, what it shows after
// a refresh must be the raster.
class TestDrawingArea : public QObject {
    Q_OBJECT

private slots:
    void showsTheRasterAfterEveryRefresh_data() {
        QTest::addColumn<int>("seed");
        for (int seed = 1; seed <= 4; ++seed)
            QTest::newRow(qPrintable(QString::number(seed))) << seed;
    }
    void showsTheRasterAfterEveryRefresh() {
        QFETCH(int, seed);
        std::mt19937 rng{uint32_t(seed)};
        Gamen gamen(240, 180, qApp->devicePixelRatio());
        DrawingArea area(gamen);
        Raster& r = area.raster();
        for (int step = 0; step < 150; ++step) {
            PaintAtRandom(area, rng);
            if (rng() % 3 == 0) continue;  // several changes in one refresh
            area.Refresh();
            const QImage shown = area.grab().toImage().convertToFormat(QImage::Format_RGB32);
            QVERIFY2(shown == ImageOf(r).convertToFormat(QImage::Format_RGB32),
                     qPrintable(QString("step %1").arg(step)));
        }
    }
};

QTEST_MAIN(TestDrawingArea)
#include "test_drawing_area.moc"
