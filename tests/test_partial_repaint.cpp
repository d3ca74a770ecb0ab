// What the screen shows after many small repaints at the screen's device
// pixel ratio, fractional ones included, where gamen's corner and the edges
// of labels fall inside device pixels: after every step of a drag or a key,
// and after every random change of raster and overlays, the screen holds
// what a full repaint paints, pixel for pixel. The ratio is
// QT_SCALE_FACTOR's, 1.5 when it is not set; CMakeLists.txt runs the test
// again at other ratios.
#include <QApplication>
#include <QBackingStore>
#include <QKeyEvent>
#include <QTest>
#include <cmath>
#include <random>

#include "PointerEvents.h"
#include "RandomPainting.h"
#include "RepaintGrid.h"
#include "WindowTest.h"

namespace {

// The window's pixels as the platform shows them: on the offscreen platform
// its backing store is the screen. Null where it is not an image.
QImage OnScreen(QWidget& window) {
    QBackingStore* store = window.backingStore();
    const auto* image = store ? dynamic_cast<QImage*>(store->paintDevice()) : nullptr;
    return image ? image->convertToFormat(QImage::Format_RGB32) : QImage();
}

// The device pixels of its window that `widget` covers, and a few around.
QRect DevicePixelsOf(const QWidget& widget) {
    const double s = widget.devicePixelRatioF();
    const QRectF r(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size());
    return QRectF(r.topLeft() * s, r.size() * s).toAlignedRect().adjusted(-2, -2, 2, 2);
}

// Pixels of `widget` where its window on the screen and a full repaint of
// the window differ, after the repaints the event loop has waiting; -1 when
// the screen cannot be read.
int Differences(QWidget& widget) {
    QCoreApplication::processEvents();
    QWidget& window = *widget.window();
    const QImage shown = OnScreen(window);
    const QImage full = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.isNull() || shown.size() != full.size()) return -1;
    const QRect area = DevicePixelsOf(widget) & shown.rect();
    int differ = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(full.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) differ += a[x] != b[x];
    }
    return differ;
}

void SendKey(QWidget* widget, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

}  // namespace

class PartialRepaintTest : public WindowTest {
    Q_OBJECT

    // The first step after which the screen differs, as "what: n pixels".
    QString firstDifference;
    void Check(const QString& what) {
        const int differ = firstDifference.isEmpty() ? Differences(*gamen()) : 0;
        if (differ != 0) firstDifference = QStringLiteral("%1: %2 pixels").arg(what).arg(differ);
    }

    // Drags point 1 (P), 2 (A) or 3 (B) by `steps` moves, mostly a few
    // degrees along the circle and now and then anywhere.
    void Drag(int point, int steps, std::mt19937& rng) {
        const char* name = point == 1 ? "P" : point == 2 ? "A" : "B";
        double angle = point == 1 ? f().angleP : point == 2 ? f().angleA : f().angleB;
        const auto at = [&](double degrees, double radius) {
            const double a = degrees * M_PI / 180;
            return QPointF(f().centerX + radius * std::cos(a), f().centerY - radius * std::sin(a));
        };
        QPointF pointer = at(angle, 260);
        SendLeft(gamen(), QEvent::MouseButtonPress, pointer);
        std::normal_distribution<double> step(0, 3);
        std::uniform_real_distribution<double> anywhere(0, 360), radius(200, 320);
        for (int i = 0; i < steps; ++i) {
            angle = rng() % 10 == 0 ? anywhere(rng) : angle + step(rng);
            pointer = at(angle, radius(rng));
            SendLeft(gamen(), QEvent::MouseMove, pointer);
            Check(QStringLiteral("move %1 of %2").arg(i + 1).arg(name));
        }
        SendLeft(gamen(), QEvent::MouseButtonRelease, pointer);
        Check(QStringLiteral("release of %1").arg(name));
    }

    // Chooses the point by its key and turns it by `steps` random arrow
    // keys; the focus mark follows its label.
    void Turn(Qt::Key point, int steps, std::mt19937& rng) {
        SendKey(gamen(), point);
        const Qt::Key arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
        for (int i = 0; i < steps; ++i) {
            SendKey(gamen(), arrows[rng() % 4]);
            Check(QStringLiteral("key %1 on %2").arg(i + 1).arg(QKeySequence(point).toString()));
        }
    }

private slots:
    void init() {
        WindowTest::init();
        firstDifference.clear();
    }

    // Qt repaints a logical rectangle as the device pixels between its edges
    // times the ratio, rounded. The rectangle repainted for an overlay
    // reaches all the device pixels it touches and goes beyond the logical
    // pixels it touches by one at most (two where a device pixel is wider
    // than a logical one); at whole ratios it is those logical pixels.
    void repaintRectReachesTheTouchedDevicePixels_data() {
        QTest::addColumn<double>("scale");
        for (double scale : {0.82, 1.0, 1.25, 1.5, 1.57, 1.75, 2.0, 3.0})
            QTest::addRow("%g", scale) << scale;
    }
    void repaintRectReachesTheTouchedDevicePixels() {
        QFETCH(double, scale);
        std::mt19937 rng{7};
        std::uniform_real_distribution<double> place(-50, 900), size(0.1, 60);
        for (int i = 0; i < 5000; ++i) {
            const QRectF r(place(rng), place(rng), size(rng), size(rng));
            const QPoint at(int(rng() % 12), int(rng() % 60));
            const QRect repaint = RepaintRect(r, scale, at);
            const QRect touched = r.toAlignedRect();
            if (scale == std::floor(scale)) {
                QCOMPARE(repaint, touched);
                continue;
            }
            const int m = int(std::ceil(1 / scale));  // logical pixels a device pixel reaches into
            QVERIFY(touched.adjusted(-m, -m, m, m).contains(repaint));
            const auto covers = [&](int first, int last, int corner, double from, double to) {
                const double o = corner * scale;
                return qRound((first + corner) * scale) <= std::floor(o + from * scale) &&
                       qRound((last + 1 + corner) * scale) >= std::ceil(o + to * scale);
            };
            QVERIFY2(covers(repaint.left(), repaint.right(), at.x(), r.left(), r.right()) &&
                         covers(repaint.top(), repaint.bottom(), at.y(), r.top(), r.bottom()),
                     qPrintable(QStringLiteral("(%1, %2, %3 x %4) at (%5, %6)")
                                    .arg(r.left())
                                    .arg(r.top())
                                    .arg(r.width())
                                    .arg(r.height())
                                    .arg(at.x())
                                    .arg(at.y())));
        }
    }

    void dragsAndKeysShowWhatAFullRepaintShows_data() {
        QTest::addColumn<int>("seed");
        for (int seed = 1; seed <= 3; ++seed) QTest::addRow("seed-%d", seed) << seed;
    }
    void dragsAndKeysShowWhatAFullRepaintShows() {
        QFETCH(int, seed);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(gamen()->raster().Scale(), window->devicePixelRatioF());
        QCOMPARE(Differences(*gamen()), 0);
        std::mt19937 rng{uint32_t(seed)};
        Drag(1, 150, rng);
        Drag(2, 100, rng);
        Drag(3, 100, rng);
        gamen()->setFocus();
        Turn(Qt::Key_A, 40, rng);
        Turn(Qt::Key_P, 40, rng);
        Turn(Qt::Key_B, 40, rng);
        QVERIFY2(firstDifference.isEmpty(),
                 qPrintable(QStringLiteral("at ratio %1, after %2 differ")
                                .arg(window->devicePixelRatioF())
                                .arg(firstDifference)));
    }

    // A bare area at places in its window whose corners fall differently
    // among the device pixels, with a line, a label, a circle and the focus
    // mark moved about above a randomly painted raster.
    void anyPlaceShowsWhatAFullRepaintShows_data() {
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<int>("seed");
        for (const QPoint place : {QPoint(0, 0), QPoint(1, 1), QPoint(2, 3), QPoint(9, 49)})
            for (int seed = 1; seed <= 2; ++seed)
                QTest::addRow("at-%d-%d-seed-%d", place.x(), place.y(), seed) << place << seed;
    }
    void anyPlaceShowsWhatAFullRepaintShows() {
        QFETCH(QPoint, place);
        QFETCH(int, seed);
        window.reset();
        QWidget top;
        top.resize(place.x() + 260, place.y() + 200);
        Gamen gamen(240, 180, top.devicePixelRatioF());
        OverlayLine line;
        OverlayLabel label;
        label.Caption = "█Ａ";
        label.Font = {kGothic, 21.75};
        OverlayShape shape;
        Stack(gamen, &line, 0);
        Stack(gamen, &shape, 0);
        Stack(gamen, &label, 1);
        DrawingArea area(gamen, &top);
        area.move(place);
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        QCOMPARE(area.raster().Scale(), top.devicePixelRatioF());
        std::mt19937 rng{uint32_t(seed)};
        std::uniform_real_distribution<float> x(-20, 260), y(-20, 200), size(0, 80);
        for (int step = 0; step < 150; ++step) {
            PaintAtRandom(area, rng);
            switch (rng() % 4) {
                case 0:
                    // Slanted lines as wide as the figure's: Qt draws a slanted
                    // line 1 pixel wide along other pixels where it is clipped.
                    line = {x(rng), y(rng), x(rng), y(rng), RgbOf(0, 0, 255), int(2 + rng() % 4)};
                    break;
                case 1:
                    label.Left += float(rng() % 7) - 3 + (rng() % 2 ? 0.5f : 0);
                    label.Top += float(rng() % 7) - 3;
                    if (rng() % 8 == 0) label.Left = x(rng), label.Top = y(rng);
                    break;
                case 2:
                    shape = {x(rng),    y(rng),           size(rng),
                             size(rng), RgbOf(255, 0, 0), int(1 + rng() % 4)};
                    break;
                default:
                    gamen.focusMark = rng() % 2 ? &label : nullptr;
            }
            area.Refresh();
            const int differ = Differences(area);
            QVERIFY2(differ == 0, qPrintable(QStringLiteral("at ratio %1, after step %2: %3 "
                                                            "pixels differ")
                                                 .arg(top.devicePixelRatioF())
                                                 .arg(step)
                                                 .arg(differ)));
        }
    }
};

int main(int argc, char* argv[]) {
    // Before the application exists, as a projector's setting would be.
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication app(argc, argv);
    PartialRepaintTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_partial_repaint.moc"
