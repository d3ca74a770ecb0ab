// The drawing area paints on the window's own thread, at the ratio
// QT_SCALE_FACTOR gives (the tests run it at 1, 1.5, 2 and 3). Qt's raster engine hands a large
// draw of an image under a clip of several rectangles to a pool of helper threads and waits for
// them; where a helper cannot start, memory or threads having run out, the window would wait for
// ever. What the window's backing store gets is the raster's pixels as they are.
#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QFile>
#include <QtTest>
#include <random>

#include "DrawingArea.h"
#include "Layout.h"
#include "RandomPainting.h"
#include "RasterImage.h"

namespace {

const QPoint kAreaAt(8, 48);  // gamen's place in the window

// The threads of the process that Qt's thread pools started.
int PooledThreads() {
    int n = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("Thread (pooled)")) ++n;
    }
    return n;
}

// A window holding a drawing area of `size` at kAreaAt, shown: gamen of a
// Form, which a new ratio re-makes, or a bare gamen of another size.
struct AreaWindow {
    std::unique_ptr<Form> form;
    std::unique_ptr<Gamen> gamen;
    QWidget window;
    DrawingArea* area;
    explicit AreaWindow(QSize size) {
        const double ratio = window.devicePixelRatioF();
        if (size == QSize(kGamenSurface.width(), kGamenSurface.height())) {
            form = std::make_unique<Form>(ratio);
            area = new DrawingArea(*form, &window);
        } else {
            gamen = std::make_unique<Gamen>(size.width(), size.height(), ratio);
            area = new DrawingArea(*gamen, &window);
        }
        area->move(kAreaAt);
        window.resize(size + QSize(kAreaAt.x() * 2, kAreaAt.y() + 8));
        window.show();
    }
    double Ratio() const { return window.devicePixelRatioF(); }
};

}  // namespace

class PaintOnOwnThreadTest : public QObject {
    Q_OBJECT
private slots:
    // First, while nothing else in the process has used a thread pool: raster
    // rows changed in two bands, each tall enough to be handed out, repainted
    // in the window and grabbed, with a large overlay circle drawn from its
    // picture across them; then the raster made again at other ratios.
    void paintingStartsNoHelperThread() {
        QCOMPARE(PooledThreads(), 0);
        AreaWindow w(QSize(804, 628));
        OverlayShape circle{140, 65, 520, 520, RgbOf(0, 0, 0), 2};
        Stack(w.form->gamen, &circle, kFigureLayer);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QCOMPARE(w.area->raster().Scale(), w.Ratio());
        w.area->Refresh();  // the circle held still: drawn from its picture
        QCoreApplication::processEvents();
        for (int x : {100, 300, 500}) {
            Raster& r = w.area->raster();
            r.Segment(x, 10 + x / 10, x, 290, 0xffff0000);
            r.Segment(x + 50, 340, x + 50, 620 - x / 10, 0xff0000ff);
            w.area->Refresh();
            QCoreApplication::processEvents();
            QVERIFY(!w.area->grab().isNull());
        }
        // Made again at another ratio, what was drawn scaled along, and
        // shown scaled to the screen's.
        for (double ratio : {w.Ratio() + 0.5, w.Ratio()}) {
            w.area->SetScale(ratio);
            QCOMPARE(w.area->raster().Scale(), ratio);
            QCoreApplication::processEvents();
            QVERIFY(!w.area->grab().isNull());
        }
        QCOMPARE(PooledThreads(), 0);
    }

    // Whatever was painted, cleared and painted again, the window's pixels
    // where the area lies are the raster's after each refresh.
    void backingStoreHoldsTheRaster() {
        AreaWindow w(QSize(240, 180));
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        const double ratio = w.Ratio();
        const Raster& r = w.area->raster();
        QCOMPARE(r.Scale(), ratio);
        const QRect inWindow(kAreaAt * ratio, ImageOf(r).size());
        std::mt19937 rng{uint32_t(ratio * 10)};
        for (int step = 0; step < 100; ++step) {
            PaintAtRandom(*w.area, rng);
            if (rng() % 3 == 0) continue;
            w.area->Refresh();
            QCoreApplication::processEvents();
            QPaintDevice* const store = w.window.backingStore()->paintDevice();
            QCOMPARE(store->devType(), int(QInternal::Image));
            const QImage& shown = *static_cast<QImage*>(store);
            QCOMPARE(shown.size(), w.window.size() * ratio);
            QVERIFY2(shown.copy(inWindow).convertToFormat(QImage::Format_RGB32) == ImageOf(r),
                     qPrintable(QString("step %1").arg(step)));
        }
    }
};

QTEST_MAIN(PaintOnOwnThreadTest)
#include "test_paint_on_own_thread.moc"
