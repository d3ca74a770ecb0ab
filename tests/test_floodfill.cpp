/*
 * Checks FloodFill pixel by pixel, on images drawn by Raster and without a window. Over random
 * drawings its pixels, return value and changed rectangle must equal those of reference::Fill, run
 * on a copy of the same image. Where a border divides the image, no reference is needed: the
 * geometry of the line or circle says which pixels the fill may not reach. Small fixed drawings
 * then cover starts that must change nothing, regions crossed by the fill colour, and pixel
 * formats. The random tests take their seeds from the row's own data, so a row repeats its
 * sequence.
 */
#include <QtTest>
#include <cmath>
#include <random>

#include "DeviceGrid.h"
#include "FloodFill.h"
#include "LineRaster.h"
#include "Raster.h"
#include "RasterReference.h"

namespace {

// All four have alpha ff, because QImage::pixel returns opaque values for an RGB32 image and the
// comparisons are of whole QRgb values.
constexpr QRgb kBorder = 0xff000000, kFill = 0xff2060c0, kOther = 0xffe0e000, kWhite = 0xffffffff;

// Random drawings of width-1 lines and outlines in the border colour, with
// some pixels of the fill colour and of another colour about.
QImage RandomDrawing(std::mt19937& rng, const QString& kind) {
    // Sizes go down to 1 x 1, where a fill meets the image edge on all sides at once.
    std::uniform_int_distribution<int> size(1, 120);
    Raster raster(size(rng), size(rng));
    const double w = raster.width(), h = raster.height();
    // Coordinates reach 30% past each side, so shapes are also cut by the image edge: at a width
    // of 100, x runs from -30 to 130.
    std::uniform_real_distribution<double> x(-0.3 * w, 1.3 * w), y(-0.3 * h, 1.3 * h);
    std::uniform_real_distribution<double> radius(0, std::max(w, h));
    std::uniform_int_distribution<int> count(1, 8);
    const QRgb colours[3] = {kBorder, kFill, kOther};
    const int n = count(rng);
    for (int i = 0; i < n; ++i) {
        const QRgb c = kind == "border-only" ? kBorder : colours[rng() % 3];
        // Kinds other than circles and mixed draw segments here, noise included. The coin is
        // tossed for mixed alone, so adding a draw for another kind would shift its whole random
        // sequence.
        if (kind == "circles" || (kind == "mixed" && rng() % 2)) {
            raster.Circle(x(rng), y(rng), radius(rng), c);
        } else {
            raster.Segment(x(rng), y(rng), x(rng), y(rng), c);
        }
    }
    QImage image = raster.image();
    // About a third of the pixels are repainted at random, which leaves ragged regions and holes
    // in the borders that lines alone would not give.
    if (kind == "noise") {
        for (int py = 0; py < image.height(); ++py) {
            for (int px = 0; px < image.width(); ++px) {
                if (rng() % 3 == 0) image.setPixel(px, py, colours[rng() % 3]);
            }
        }
    }
    return image;
}

}  // namespace

class TestFloodFill : public QObject {
    Q_OBJECT

private slots:
    void matchesBreadthFirstFill_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("border-only-segments") << "border-only";
        QTest::newRow("segments") << "segments";
        QTest::newRow("circles") << "circles";
        QTest::newRow("mixed") << "mixed";
        QTest::newRow("noise") << "noise";
    }
    // Pixels, count and changed rectangle all agree with a plain
    // breadth-first fill, over random drawings of many sizes.
    void matchesBreadthFirstFill() {
        QFETCH(QString, kind);
        std::mt19937 rng(qHash(kind));
        for (int i = 0; i < 600; ++i) {
            QImage image = RandomDrawing(rng, kind);
            // The reference writes into the image it is given, so it works on a deep copy and
            // leaves the input for FloodFill as drawn.
            QImage expected = image.copy();
            // The start is inside the image but may fall on a border pixel; the two fills must
            // agree there as well.
            const QPoint start(int(rng() % image.width()), int(rng() % image.height()));
            const reference::FillResult want = reference::Fill(expected, start, kBorder, kFill);
            QRect changed;
            const int written = FloodFill(image, start, kBorder, kFill, &changed);
            QCOMPARE(image, expected);
            QCOMPARE(written, want.written);
            QCOMPARE(changed, want.changed);
        }
    }

    void neverCrossesThinBorder_data() {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("ratio");  // device pixels per pixel of the raster
        QTest::newRow("segments") << "segment" << 1.0 << 1.0;
        QTest::newRow("segments-far-ends") << "segment" << 1e7 << 1.0;
        QTest::newRow("segments-astronomic-ends") << "segment" << 1e30 << 1.0;
        QTest::newRow("circles") << "circle" << 1.0 << 1.0;
        // The names need the ratio to stay distinct; %g gives segments-at-1.5 and segments-at-2.
        for (double ratio : {1.5, 2.0}) {
            QTest::addRow("segments-at-%g", ratio) << "segment" << 1.0 << ratio;
            QTest::addRow("segments-far-ends-at-%g", ratio) << "segment" << 1e7 << ratio;
            QTest::addRow("circles-at-%g", ratio) << "circle" << 1.0 << ratio;
        }
    }
    // A fill on one side of a width-1 segment across the image, or of an
    // outline, leaves the other side untouched, at any slope or radius, on
    // rasters of finer device pixels too.
    void neverCrossesThinBorder() {
        QFETCH(QString, shape);
        QFETCH(double, scale);
        QFETCH(double, ratio);
        // Length of the ends, shape and ratio all enter the seed, so rows draw different shapes:
        // plain segments get 0 + 7 + 10 = 17, plain circles 0 + 6 + 10 = 16.
        std::mt19937 rng(int(std::log10(scale)) + shape.size() + int(ratio * 10));
        std::uniform_real_distribution<double> unit(0, 1);
        const int iterations = ratio == 1 ? 800 : 300;
        for (int i = 0; i < iterations; ++i) {
            Raster raster(97, 71, ratio);
            const int w = raster.width(), h = raster.height();
            const QPointF centre(unit(rng) * 97, unit(rng) * 71);
            // Which side of the border a device pixel centre lies on; 0 near it.
            std::function<int(QPointF)> side;
            if (shape == "segment") {
                // Half a turn covers every slope, as the segment runs both ways from its centre.
                // 200 exceeds the diagonal of 97 x 71, about 120, so the segment passes right
                // across the image and leaves no gap to flow round.
                const double a = unit(rng) * M_PI, length = std::max(200.0, scale);
                const QPointF d(std::cos(a) * length, std::sin(a) * length);
                double x1 = centre.x() - d.x(), y1 = centre.y() - d.y();
                double x2 = centre.x() + d.x(), y2 = centre.y() + d.y();
                // Drawn before the clipping below, which overwrites the four coordinates; the
                // other way round, the far ends would never reach Segment.
                raster.Segment(x1, y1, x2, y2, kBorder);
                // Far ends are rounded, so the line they give is found by
                // clipping, which is exact to a small fraction of a pixel.
                QVERIFY(ClipSegment(x1, y1, x2, y2, QRectF(-10, -10, 117, 91)));
                // The sides are judged in device pixels, the units of the loops over the image, so
                // both ends are converted.
                const QPointF p1 = ToDevice(QPointF(x1, y1), ratio);
                const QPointF p2 = ToDevice(QPointF(x2, y2), ratio);
                // Captured by value, since side is called after this block and its locals have
                // ended.
                side = [=](QPointF p) {
                    // The cross product over the length is the signed distance from the line. With
                    // p1 (0, 0) and p2 (10, 0), the point (5, 3) gives 30 / 10 = 3, side 1, while
                    // (5, 1) gives 1, too near to judge.
                    const double c = ((p2.x() - p1.x()) * (p.y() - p1.y()) -
                                      (p2.y() - p1.y()) * (p.x() - p1.x())) /
                                     std::hypot(p2.x() - p1.x(), p2.y() - p1.y());
                    return std::abs(c) < 1.5 ? 0 : (c < 0 ? -1 : 1);
                };
            } else {
                // Whole radii from 1 to 121 about a whole centre: from tiny outlines to ones of
                // which the image holds an arc or nothing.
                const double r = std::nearbyint(1 + unit(rng) * 120);
                const QPointF c(std::nearbyint(centre.x()), std::nearbyint(centre.y()));
                raster.Circle(c.x(), c.y(), r, kBorder);
                const QPointF dc = DevicePixel(c, ratio);
                const int dr = DeviceLength(r, ratio);
                side = [=](QPointF p) {
                    // Distance from the outline, negative inside: with dr 10, a point 7 from the
                    // centre gives -3 and side -1.
                    const double e = std::hypot(p.x() - dc.x(), p.y() - dc.y()) - dr;
                    return std::abs(e) < 1.5 ? 0 : (e < 0 ? -1 : 1);
                };
            }
            for (int k = 0; k < 4; ++k) {
                const QPoint start(int(rng() % w), int(rng() % h));
                const int from = side(start);
                // A start near the border has no clear side and is dropped, not drawn again, so a
                // shape may get fewer than four fills.
                if (from == 0) continue;
                // Each fill needs the drawing unfilled; colour left by an earlier start on the
                // other side would fail the check for white.
                QImage image = raster.image().copy();
                FloodFill(image, start, kBorder, kFill);
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        if (side(QPointF(x, y)) == -from) QCOMPARE(image.pixel(x, y), kWhite);
                    }
                }
                // Without this, a fill that did nothing would pass.
                QCOMPARE(image.pixel(start), kFill);
            }
        }
    }

    void passesThroughFillColour_data() {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("fill-coloured-line") << "line";
        QTest::newRow("fill-coloured-outline") << "outline";
        QTest::newRow("start-on-fill-colour") << "start";
    }
    // Pixels that already have the fill colour do not stop the fill: the
    // parts of the region behind them are filled too.
    void passesThroughFillColour() {
        QFETCH(QString, obstacle);
        Raster raster(90, 60);
        raster.Segment(0, 5, 89, 5, kBorder);  // the region is everything below row 5
        // The start is below the line at row 30 and behind above it, so the fill has to get
        // through the line to reach behind.
        QPoint start(3, 50), behind(3, 8);
        if (obstacle == "line") {
            raster.Segment(0, 30, 89, 30, kFill);
        } else if (obstacle == "outline") {
            raster.Circle(40, 35, 15, kFill);
            // For the outline, the point to reach is its centre, enclosed by fill colour on all
            // sides.
            behind = QPoint(40, 35);
        } else {
            raster.Segment(0, 30, 89, 30, kFill);
            start = QPoint(10, 30);
        }
        QImage image = raster.image();
        QImage expected = image.copy();
        const int want = reference::Fill(expected, start, kBorder, kFill).written;
        QCOMPARE(FloodFill(image, start, kBorder, kFill), want);
        QCOMPARE(image, expected);
        QCOMPARE(image.pixel(behind), kFill);
        // Rows 0 to 5 stay out, which leaves 90 * 54 = 4860. The count therefore includes pixels
        // that had the fill colour already, not just those whose colour changed.
        QCOMPARE(want, 90 * (60 - 6));
    }

    void startChangesNothing_data() {
        QTest::addColumn<QPoint>("start");
        // The four outside points lie one pixel past each edge of the 40 x 30 image, where an
        // off-by-one in the bounds check would show.
        QTest::newRow("left-of-image") << QPoint(-1, 10);
        QTest::newRow("right-of-image") << QPoint(40, 10);
        QTest::newRow("above-image") << QPoint(5, -1);
        QTest::newRow("below-image") << QPoint(5, 30);
        QTest::newRow("on-border") << QPoint(10, 10);
    }
    void startChangesNothing() {
        QFETCH(QPoint, start);
        Raster raster(40, 30);
        raster.Segment(0, 10, 39, 10, kBorder);
        const QImage before = raster.image().copy();
        QImage image = raster.image();
        // Not empty beforehand, so the check below proves that FloodFill resets the rectangle even
        // when it writes nothing.
        QRect changed(1, 2, 3, 4);
        QCOMPARE(FloodFill(image, start, kBorder, kFill, &changed), 0);
        QVERIFY(changed.isEmpty());
        QCOMPARE(image, before);
    }

    void imageFormats_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QRgb>("border");
        QTest::addColumn<bool>("fills");
        QTest::newRow("rgb32") << int(QImage::Format_RGB32) << kBorder << true;
        // The image's pixels read as ff000000, so this border matches only if alpha is left out of
        // the comparison.
        QTest::newRow("rgb32-border-without-alpha")
            << int(QImage::Format_RGB32) << QRgb(0x000000) << true;
        QTest::newRow("argb32") << int(QImage::Format_ARGB32) << kBorder << true;
        QTest::newRow("argb32-premultiplied")
            << int(QImage::Format_ARGB32_Premultiplied) << kBorder << true;
        QTest::newRow("rgb888-unsupported") << int(QImage::Format_RGB888) << kBorder << false;
    }
    void imageFormats() {
        QFETCH(int, format);
        QFETCH(QRgb, border);
        QFETCH(bool, fills);
        Raster raster(50, 40);
        raster.Circle(25, 20, 12, kBorder);
        QImage image = raster.image().convertToFormat(QImage::Format(format));
        QImage expected = image.copy();
        // The reference gets kBorder whatever border the row passes to FloodFill. For an
        // unsupported format it is not run: the count must be 0 and the image unchanged.
        const int want =
            fills ? reference::Fill(expected, QPoint(25, 20), kBorder, kFill).written : 0;
        QCOMPARE(FloodFill(image, QPoint(25, 20), border, kFill), want);
        QCOMPARE(image, expected);
        if (fills) QCOMPARE(image.pixel(25, 20), kFill);
    }
};

// QImage needs no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(TestFloodFill)
#include "test_floodfill.moc"
