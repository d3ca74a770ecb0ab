#include <QtTest>
#include <random>

#include "DrawingArea.h"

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
        DrawingArea area(240, 180);
        Raster& r = area.raster();
        const QRgb colours[] = {0xffffffff, 0xffff0000, 0xff0000ff, 0xff000000};
        std::uniform_real_distribution<double> x(-30, 270), y(-30, 210);
        for (int step = 0; step < 150; ++step) {
            const int what = int(rng() % 10);
            const QRgb c = colours[rng() % 4];
            r.SetDrawWidth(rng() % 4 == 0 ? int(1 + rng() % 20) : 1);
            if (what == 0) {
                area.Clear();
            } else if (what == 1) {
                r.Clear();
            } else if (what < 5) {
                r.Segment(x(rng), y(rng), x(rng), y(rng), c);
            } else if (what < 8) {
                r.Circle(x(rng), y(rng), double(rng() % 120), c);
            } else {
                r.SetFillSolid(true);
                r.SetFillColor(c);
                r.FloodFill(int(rng() % 240), int(rng() % 180), colours[1 + rng() % 3]);
            }
            if (rng() % 3 == 0) continue;  // several changes in one refresh
            area.Refresh();
            const QImage shown = area.grab().toImage().convertToFormat(QImage::Format_RGB32);
            QVERIFY2(shown == r.image().convertToFormat(QImage::Format_RGB32),
                     qPrintable(QString("step %1").arg(step)));
        }
    }
};

QTEST_MAIN(TestDrawingArea)
#include "test_drawing_area.moc"
