// The copy of the raster that the screen shows, with no widget: the first
// showing shares the raster's pixels, the raster's next write leaves them to
// the copy, and every later refresh copies just the rows that differ.
#include <QtTest>
#include <random>

#include "RasterImage.h"
#include "ShownCopy.h"

namespace {

// Pixels of `a` and `b` that differ, which `bands` must all hold.
bool BandsHoldEveryChange(const QImage& before, const QImage& after,
                          const std::vector<QRect>& bands) {
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y) &&
                std::none_of(bands.begin(), bands.end(),
                             [&](const QRect& b) { return b.contains(x, y); }))
                return false;
    return true;
}

}  // namespace

class ShownCopyTest : public QObject {
    Q_OBJECT
private slots:
    void firstShowingSharesTheRaster() {
        Raster r(200, 120);
        ShownCopy shown;
        QVERIFY(shown.IsEmpty());
        shown.ShowRaster(r);
        QCOMPARE(shown.Image().constBits(), ImageOf(r).constBits());
        // Nothing written since: nothing to show again.
        QVERIFY(shown.TakeChanges(r).empty());
        r.Segment(10, 10, 150, 90, 0xffff0000);
        // The raster went on in memory of its own; the copy kept the old pixels.
        QVERIFY(shown.Image().constBits() != ImageOf(r).constBits());
        QCOMPARE(shown.Image().pixel(80, 50), 0xffffffffu);
        const QImage before = shown.Image().copy();
        const std::vector<QRect> bands = shown.TakeChanges(r);
        QVERIFY(!bands.empty());
        QVERIFY(shown.Image() == ImageOf(r));
        QVERIFY(BandsHoldEveryChange(before, ImageOf(r), bands));
    }

    void nothingShownShowsAll() {
        Raster r(64, 48, 1.5);
        ShownCopy shown;
        const std::vector<QRect> bands = shown.TakeChanges(r);
        QCOMPARE(bands.size(), size_t(1));
        QCOMPARE(bands[0], QRect(0, 0, r.width(), r.height()));
        shown.ShowRaster(r);
        shown.Forget();
        QVERIFY(shown.IsEmpty());
    }

    void followsRandomPainting_data() {
        QTest::addColumn<int>("seed");
        for (int seed = 1; seed <= 4; ++seed) QTest::addRow("%d", seed) << seed;
    }
    void followsRandomPainting() {
        QFETCH(int, seed);
        std::mt19937 rng{uint32_t(seed)};
        std::uniform_real_distribution<double> x(-20, 260), y(-20, 200);
        const QRgb colours[] = {0xffffffff, 0xffff0000, 0xff0000ff};
        Raster r(240, 180);
        ShownCopy shown;
        shown.ShowRaster(r);
        for (int step = 0; step < 300; ++step) {
            r.SetDrawWidth(rng() % 3 == 0 ? int(1 + rng() % 12) : 1);
            switch (rng() % 4) {
                case 0:
                    r.ClearInk();
                    break;
                case 1:
                    r.Circle(x(rng), y(rng), double(rng() % 90), colours[rng() % 3]);
                    break;
                default:
                    r.Segment(x(rng), y(rng), x(rng), y(rng), colours[rng() % 3]);
            }
            if (rng() % 3 == 0) continue;  // several changes in one refresh
            const QImage before = shown.Image().copy();
            const std::vector<QRect> bands = shown.TakeChanges(r);
            QVERIFY2(shown.Image() == ImageOf(r), qPrintable(QString("step %1").arg(step)));
            QVERIFY2(BandsHoldEveryChange(before, ImageOf(r), bands),
                     qPrintable(QString("step %1").arg(step)));
            for (size_t i = 1; i < bands.size(); ++i)
                QVERIFY(bands[i - 1].bottom() < bands[i].top());
        }
    }
};

QTEST_MAIN(ShownCopyTest)
#include "test_shown_copy.moc"
