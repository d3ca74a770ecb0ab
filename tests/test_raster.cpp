/*
 * Paints segments, circles and fills on a Raster and checks the result pixel by pixel. A test
 * usually turns the image into the set of pixels that differ from white and compares it with a set
 * worked out another way: by the line and circle walkers, by the reference helpers, or from a
 * second raster. Dirty and ink marks are turned into sets of tiles, so that marks and pixels can
 * be compared too. Taking the dirty marks also empties them, so tests that check what one shape
 * marked take them once just before painting it.
 */
#include <QtTest>
#include <cmath>
#include <limits>
#include <random>

#include "DeviceGrid.h"
#include "LineRaster.h"
#include "Raster.h"
#include "RasterReference.h"
#include "TileProbes.h"

using reference::PixelSet;

namespace {

// All four carry full alpha, because a Format_RGB32 image gives its pixels back with alpha 0xff
// and the tests compare them as whole values.
constexpr QRgb kWhite = 0xffffffff, kRed = 0xffd02020, kBlue = 0xff2020d0, kBlack = 0xff000000;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The blank image has the raster's own size, so the set is in device pixels on a finer raster. A
// shape painted in white leaves nothing in this set, which the repainting test relies on.
PixelSet PaintedOnWhite(const Raster& r) {
    QImage white(r.image().size(), QImage::Format_RGB32);
    white.fill(kWhite);
    return reference::Changed(white, r.image());
}

using TileSet = std::set<std::pair<int, int>>;  // (tile column, row)

// The tiles that hold the given pixels.
TileSet TilesOf(const PixelSet& pixels, int tileShift) {
    // A tile is one row high and 2^tileShift pixels wide, so x is shifted and y is kept. With a
    // shift of 4, pixel (37, 5) lies in tile (2, 5).
    TileSet tiles;
    for (const auto& [x, y] : pixels) tiles.insert({x >> tileShift, y});
    return tiles;
}

// The tiles marked dirty, each checked to lie inside the image.
TileSet TilesOf(const DirtyTiles& dirty) {
    TileSet tiles;
    // Both ends of a run are inclusive. With a shift of 4, a run from 16 to 47 is visited at 16
    // and 32 and gives columns 1 and 2.
    dirty.ForEachRun([&](int y, int left, int right) {
        // No pixel of an image falls in tile (-1, -1), so a run that leaves the image makes a
        // comparison with the tiles of painted pixels fail.
        if (y < 0 || y >= dirty.height() || left < 0 || right >= dirty.width())
            tiles.insert({-1, -1});
        for (int x = left; x <= right; x += 1 << dirty.TileShift())
            tiles.insert({x >> dirty.TileShift(), y});
    });
    return tiles;
}

// The ratios of the screens the raster is checked at: plain, and the two
// finer rasters of common desktop scales.
const double kScales[] = {1, 1.5, 2};

// A row name for `scale`: the plain one as it always was.
QByteArray AtScale(const QByteArray& name, double scale) {
    // AtScale("circle", 1.5) gives "circle-at-1.5", so the rows of one shape stay apart in the
    // test's output.
    return scale == 1 ? name : name + "-at-" + QByteArray::number(scale);
}

// Passing the image's rectangle keeps the walk to pixels inside it, so the set can be compared
// directly with what a raster of that size shows.
PixelSet LineInImage(QPoint a, QPoint b, const QRect& image) {
    PixelSet s;
    ForEachLinePixel(a, b, image, [&](int x, int y) { s.insert({x, y}); });
    return s;
}

// One random shape with the raster's current width, repeatable in any colour.
struct Shape {
    // For a circle, a and b are the centre, c is the radius and d is unused. For a segment, (a, b)
    // and (c, d) are the two ends.
    bool circle;
    double a, b, c, d;
    void Paint(Raster& r, QRgb colour) const {
        if (circle) {
            r.Circle(a, b, c, colour);
        } else {
            r.Segment(a, b, c, d, colour);
        }
    }
};

}  // namespace

// Qt Test runs a slot once for each row made by the slot of the same name with _data added, so the
// two must be renamed together. QFETCH finds a column by its name and type, and both must match
// the addColumn call.
class TestRaster : public QObject {
    Q_OBJECT

private slots:
    void clearWhitensEverything_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("single-pixel") << QSize(1, 1);
        QTest::newRow("odd-width") << QSize(7, 3);
        QTest::newRow("drawing-area") << QSize(806, 630);
    }
    void clearWhitensEverything() {
        QFETCH(QSize, size);
        // The image handed over is ARGB32 on purpose: the raster must hold it as RGB32 at the same
        // size.
        QImage red(size, QImage::Format_ARGB32);
        red.fill(kRed);
        Raster r(red);
        QCOMPARE(r.image().format(), QImage::Format_RGB32);
        QCOMPARE(r.image().size(), size);
        // A new raster counts as dirty all over, since nothing of it has been shown yet. Clear
        // marks the whole image again, and the last check shows that taking the marks leaves none
        // behind.
        QCOMPARE(TakeDirty(r).Bounds(), QRect(QPoint(0, 0), size));
        r.Clear();
        QVERIFY(PaintedOnWhite(r).empty());
        QCOMPARE(TakeDirty(r).Bounds(), QRect(QPoint(0, 0), size));
        QVERIFY(TakeDirty(r).IsEmpty());
    }

    void drawWidth_data() {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("kept");
        // Widths below 1 are kept as 1, so a shape always has at least a one-pixel pen.
        QTest::newRow("negative") << -5 << 1;
        QTest::newRow("zero") << 0 << 1;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("memo-pen") << 15 << 15;
    }
    void drawWidth() {
        QFETCH(int, requested);
        QFETCH(int, kept);
        Raster r(10, 10);
        r.SetDrawWidth(requested);
        QCOMPARE(r.DrawWidth(), kept);
    }

    void thinShapesRoundToNearest_data() {
        QTest::addColumn<bool>("circle");
        QTest::addColumn<QLineF>("given");
        QTest::addColumn<QLine>("rounded");  // circles: centre, then radius in x2
        // A half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, 10.5 gives 10 and 7.5 gives
        // 8. Rounding halves away from zero would give 3 and 11 and fail here.
        QTest::newRow("segment-halves-to-even")
            << false << QLineF(2.5, 3.5, 10.5, 7.5) << QLine(2, 4, 10, 8);
        // The same rule holds below zero: -0.5 gives 0 and -1.5 gives -2, while 4.49 and 30.51 go
        // to their nearest, 4 and 31.
        QTest::newRow("segment-negative-half")
            << false << QLineF(-0.5, 4.49, 30.51, -1.5) << QLine(0, 4, 31, -2);
        // Both ends lie outside the 40 by 30 image. They must be rounded as given, -20.5 to -20
        // and 60.5 to 60, because rounding the ends of the clipped part instead could shift the
        // line.
        QTest::newRow("segment-outside-ends")
            << false << QLineF(-20.5, 11.5, 60.5, 3.5) << QLine(-20, 12, 60, 4);
        QTest::newRow("circle-halves-to-even")
            << true << QLineF(20.5, 15.5, 7.5, 0) << QLine(20, 16, 8, 0);
        QTest::newRow("circle-below-half")
            << true << QLineF(19.49, 14.51, 6.49, 0) << QLine(19, 15, 6, 0);
    }
    // Width-1 shapes are the exact rasterisations of the rounded arguments.
    void thinShapesRoundToNearest() {
        QFETCH(bool, circle);
        QFETCH(QLineF, given);
        QFETCH(QLine, rounded);
        // The draw width is not set here, so this also relies on a new raster starting with the
        // thin pen.
        Raster r(40, 30);
        PixelSet expected;
        if (circle) {
            r.Circle(given.x1(), given.y1(), given.x2(), kRed);
            ForEachCirclePixel(rounded.x1(), rounded.y1(), rounded.x2(), r.image().rect(),
                               [&](int x, int y) {
                                   expected.insert({x, y});
                               });
        } else {
            r.Segment(given.x1(), given.y1(), given.x2(), given.y2(), kRed);
            expected = LineInImage(rounded.p1(), rounded.p2(), r.image().rect());
        }
        // Two empty sets would compare equal, so this makes sure that each row really paints
        // something.
        QVERIFY(!expected.empty());
        QCOMPARE(PaintedOnWhite(r), expected);
    }

    void repaintingCoversSamePixels_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("circles");
        QTest::addColumn<double>("scale");
        for (double scale : kScales) {
            for (int w : {1, 3, 6, 15, 20}) {
                QTest::newRow(AtScale("segments-width-" + QByteArray::number(w), scale))
                    << w << false << scale;
                QTest::newRow(AtScale("circles-width-" + QByteArray::number(w), scale))
                    << w << true << scale;
            }
        }
    }
    // The same arguments in another colour cover exactly the same pixels, so
    // painting them again in white restores a white raster.
    void repaintingCoversSamePixels() {
        QFETCH(int, width);
        QFETCH(bool, circles);
        QFETCH(double, scale);
        // The seed comes from the width and the kind of shape: width 6 gives 12 for segments and
        // 13 for circles. A failing row therefore repeats exactly, and the scale does not change
        // which shapes are drawn.
        std::mt19937 rng(width * 2 + circles);
        std::uniform_real_distribution<double> x(-150, 450), y(-100, 300), radius(0, 400);
        Raster r(300, 200, scale);
        r.SetDrawWidth(width);
        // Fewer shapes on the finer rasters, whose pictures are larger.
        const int shapes = scale == 1 ? 300 : 80;
        for (int i = 0; i < shapes; ++i) {
            // The values in braces are evaluated from left to right, so the random numbers are
            // drawn in a fixed order. A circle draws its fourth value as well, though it has no
            // use for it.
            const Shape s{circles, x(rng), y(rng), circles ? radius(rng) : x(rng), y(rng)};
            s.Paint(r, kRed);
            const PixelSet red = PaintedOnWhite(r);
            s.Paint(r, kBlue);
            QCOMPARE(PaintedOnWhite(r), red);
            // The blue pixels must be the whole former red set. Comparing with white alone would
            // not notice a pixel that had stayed red.
            QCOMPARE(reference::OfColour(r.image(), kBlue), red);
            // This also leaves the raster white for the next shape, which is why one raster serves
            // the whole loop.
            s.Paint(r, kWhite);
            QVERIFY(PaintedOnWhite(r).empty());
        }
    }

    void thinShapesAreDevicePixelCurves_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("circle");
        for (double scale : kScales) {
            QTest::newRow(AtScale("segment", scale)) << scale << false;
            QTest::newRow(AtScale("circle", scale)) << scale << true;
        }
    }
    // On a finer raster a width-1 shape is the one-pixel curve of its ends,
    // centre and radius in device pixels: 8-connected, one pixel per step.
    void thinShapesAreDevicePixelCurves() {
        QFETCH(double, scale);
        QFETCH(bool, circle);
        std::mt19937 rng(int(scale * 10) + circle);
        std::uniform_real_distribution<double> x(-20, 140), y(-20, 110), radius(0, 90);
        for (int i = 0; i < 100; ++i) {
            // A new raster for each shape keeps earlier shapes out of the painted set.
            Raster r(120, 90, scale);
            PixelSet expected;
            const auto add = [&](int px, int py) { expected.insert({px, py}); };
            if (circle) {
                const double cx = x(rng), cy = y(rng), radiusGiven = radius(rng);
                r.Circle(cx, cy, radiusGiven, kRed);
                // Centre and radius are converted separately, each rounded to device pixels on its
                // own, and the raster must round the same way to match.
                const QPoint c = DevicePixel(QPointF(cx, cy), scale);
                ForEachCirclePixel(c.x(), c.y(), DeviceLength(radiusGiven, scale), r.image().rect(),
                                   add);
            } else {
                const QPointF a(x(rng), y(rng)), b(x(rng), y(rng));
                r.Segment(a.x(), a.y(), b.x(), b.y(), kRed);
                ForEachLinePixel(DevicePixel(a, scale), DevicePixel(b, scale), r.image().rect(),
                                 add);
            }
            QCOMPARE(PaintedOnWhite(r), expected);
            // The sets are equal by now, so checking one covers both. Circles are left out because
            // the image's edge can cut one into separate arcs.
            if (!circle) QVERIFY(reference::EightConnected(expected));
        }
    }

    void nonFiniteArgumentsPaintNothing_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("circle");
        QTest::addColumn<QLineF>("args");
        for (int w : {1, 6}) {
            QTest::addRow("segment-nan-start-width-%d", w) << w << false << QLineF(kNaN, 5, 20, 20);
            QTest::addRow("segment-infinite-end-width-%d", w)
                << w << false << QLineF(5, 5, 20, kInf);
            // This line would cross the image at height 5 if its ends were merely large. Infinite
            // ends must paint nothing all the same.
            QTest::addRow("segment-minus-infinity-width-%d", w)
                << w << false << QLineF(-kInf, 5, kInf, 5);
            QTest::addRow("circle-nan-centre-width-%d", w) << w << true << QLineF(10, kNaN, 5, 0);
            QTest::addRow("circle-infinite-radius-width-%d", w)
                << w << true << QLineF(10, 10, kInf, 0);
            // A negative radius is finite but is refused in the same way; it is not taken as its
            // absolute value.
            QTest::addRow("circle-negative-radius-width-%d", w)
                << w << true << QLineF(10, 10, -3, 0);
        }
    }
    void nonFiniteArgumentsPaintNothing() {
        QFETCH(int, width);
        QFETCH(bool, circle);
        QFETCH(QLineF, args);
        for (double scale : kScales) {
            Raster r(30, 30, scale);
            r.SetDrawWidth(width);
            // Drops the marks the new raster starts with, so that the last check sees just what
            // the shape marked.
            TakeDirty(r);
            const Shape s{circle, args.x1(), args.y1(), args.x2(), args.y2()};
            s.Paint(r, kRed);
            QVERIFY(PaintedOnWhite(r).empty());
            QVERIFY(TakeDirty(r).IsEmpty());
        }
    }

    void farEndsMatchNearEnds_data() {
        QTest::addColumn<double>("distance");
        QTest::newRow("thousand") << 1e3;
        QTest::newRow("hundred-thousand") << 1e5;
        QTest::newRow("ten-million") << 1e7;
        QTest::newRow("hundred-million") << 1e8;
    }
    // Ends far out on a line give exactly the pixels of the same line with
    // ends just outside the image.
    void farEndsMatchNearEnds() {
        QFETCH(double, distance);
        std::mt19937 rng{static_cast<unsigned>(distance)};
        std::uniform_int_distribution<int> px(0, 199), py(0, 149), step(-40, 40);
        for (int i = 0; i < 300; ++i) {
            const QPoint p(px(rng), py(rng)), d(step(rng), step(rng));
            // A zero step gives no direction, and the length below would be a division by zero.
            if (d.isNull()) continue;
            const double len = std::hypot(d.x(), d.y());
            // The counts are whole steps of d, so both segments lie on exactly the same line
            // through p. For d = (3, 4) and a distance of 1000, kFar is 201, which is 1005 pixels,
            // and kNear is 53, which is 265. The 260 is more than the image's diagonal of 250, so
            // the near ends are outside too.
            const int kFar = int(distance / len) + 1, kNear = int(260 / len) + 1;
            Raster far(200, 150), near(200, 150);
            // These products are computed as int. The largest row, 1e8, leaves room, but one near
            // 2e9 would overflow.
            far.Segment(p.x() - kFar * d.x(), p.y() - kFar * d.y(), p.x() + kFar * d.x(),
                        p.y() + kFar * d.y(), kRed);
            near.Segment(p.x() - kNear * d.x(), p.y() - kNear * d.y(), p.x() + kNear * d.x(),
                         p.y() + kNear * d.y(), kRed);
            QCOMPARE(far.image(), near.image());
            // p is a pixel of the image and lies on the line, so something must be painted.
            QVERIFY(!PaintedOnWhite(far).empty());
        }
    }

    void astronomicEndsStayOnTheirLine_data() {
        QTest::addColumn<double>("distance");
        QTest::newRow("1e12") << 1e12;
        QTest::newRow("1e20") << 1e20;
        QTest::newRow("1e30") << 1e30;
        QTest::newRow("1e300") << 1e300;
        QTest::newRow("largest-double") << std::numeric_limits<double>::max();
    }
    // However far the ends, the painted part is an 8-connected line across
    // the image, within rounding of the line through the given ends.
    void astronomicEndsStayOnTheirLine() {
        QFETCH(double, distance);
        // The distance itself would not fit an integer seed, so its power of ten is used: 12 for
        // 1e12 and 308 for the largest double.
        std::mt19937 rng(int(std::log10(distance)));
        std::uniform_real_distribution<double> unit(0, 1);
        for (int i = 0; i < 300; ++i) {
            const double a = unit(rng) * 2 * M_PI;
            // The point lies at least 20 pixels inside the 200 by 150 image, so the intended line
            // clearly crosses it.
            const double cx = 20 + unit(rng) * 160, cy = 20 + unit(rng) * 110;
            // Both ends far, or only one. Beyond some 1e28 pixels from both
            // ends the line's place is not known to a pixel any more; it
            // must still be one connected piece.
            const bool bothFar = i % 2;
            // With 0 the first end is the inner point itself, and the line leaves the image on one
            // side.
            const double back = bothFar ? distance : 0;
            double x1 = cx - std::cos(a) * back, y1 = cy - std::sin(a) * back;
            double x2 = cx + std::cos(a) * distance, y2 = cy + std::sin(a) * distance;
            Raster r(200, 150);
            r.Segment(x1, y1, x2, y2, kRed);
            const PixelSet line = PaintedOnWhite(r);
            QVERIFY(reference::EightConnected(line));
            if (bothFar && distance > 1e30) continue;
            QVERIFY(!line.empty());
            // Copies, because ClipSegment changes the ends it is given and the outer clip below
            // needs the original ones. The inner clip may find nothing: near 1e20 doubles are
            // 16384 apart, so cx and cy are mostly lost, two far ends become exact opposites, and
            // the line runs through the corner (0, 0) instead.
            double ix1 = x1, iy1 = y1, ix2 = x2, iy2 = y2;  // the part well inside
            const bool inside = ClipSegment(ix1, iy1, ix2, iy2, QRectF(0.5, 0.5, 198, 148));
            // The ends must be cut to the image's surroundings before measuring. With ends at
            // 1e300 the products below would overflow to infinity and the distance would be
            // meaningless.
            QVERIFY(ClipSegment(x1, y1, x2, y2, QRectF(-1, -1, 202, 152)));
            const double len = std::hypot(x2 - x1, y2 - y1);
            for (const auto& [x, y] : line) {
                // The cross product divided by the length is the pixel's distance from the line.
                // For ends (0, 0) and (100, 0), pixel (40, 1) gives 100 / 100 = 1 and passes,
                // while (40, 2) gives 2 and fails.
                const double off = std::abs((x2 - x1) * (y - y1) - (y2 - y1) * (x - x1)) / len;
                QVERIFY2(off <= 1.5, qPrintable(QString::number(off)));
            }
            // One pixel per step along the major axis.
            auto steps = [](double a, double b, double c, double d) {
                return std::max(std::abs(c - a), std::abs(d - b));
            };
            // A line from (0, 0) to (30, 12) takes 30 steps and so 31 pixels. The outer part
            // bounds the count from above and the inner part from below, with a small margin for
            // rounding at the cut ends.
            QVERIFY(double(line.size()) <= steps(x1, y1, x2, y2) + 2);
            if (inside) QVERIFY(double(line.size()) >= steps(ix1, iy1, ix2, iy2) - 1);
        }
    }

    void farCircles_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QLineF>("args");  // centre, radius in x2
        QTest::addColumn<bool>("crosses");
        for (int w : {1, 6}) {
            // The circle's leftmost point is at x = 400, to the right of the 200-pixel image. In
            // the crossing row below the extra 300 is missing, and that point falls at x = 100,
            // inside it.
            QTest::addRow("radius-1e9-misses-width-%d", w)
                << w << QLineF(100 + 1e9 + 300, 75, 1e9, 0) << false;
            QTest::addRow("radius-1e9-encloses-width-%d", w)
                << w << QLineF(100, 75, 1e9, 0) << false;
            QTest::addRow("radius-1e9-crosses-width-%d", w)
                << w << QLineF(100 + 1e9, 75, 1e9, 0) << true;
            QTest::addRow("radius-1e15-crosses-width-%d", w)
                << w << QLineF(75, 100 + 1e15, 1e15, 0) << true;
            // Centre and radius are equal, so the outline passes through x = 0 and runs down the
            // image's left edge.
            QTest::addRow("radius-1e30-crosses-width-%d", w)
                << w << QLineF(1e30, 75, 1e30, 0) << true;
            QTest::addRow("small-circle-far-away-width-%d", w)
                << w << QLineF(1e30, -1e30, 5, 0) << false;
        }
    }
    // Huge circles paint only the arc through the image, as a connected
    // piece of outline across it.
    void farCircles() {
        QFETCH(int, width);
        QFETCH(QLineF, args);
        QFETCH(bool, crosses);
        Raster r(200, 150);
        r.SetDrawWidth(width);
        TakeDirty(r);
        r.Circle(args.x1(), args.y1(), args.x2(), kRed);
        const PixelSet arc = PaintedOnWhite(r);
        // The marks must match the painted arc exactly, so a circle that misses the image may not
        // mark anything.
        QCOMPARE(TilesOf(TakeDirty(r)), TilesOf(arc, r.Dirty().TileShift()));
        QCOMPARE(!arc.empty(), crosses);
        if (!crosses) return;
        QVERIFY(reference::EightConnected(arc));
        const QRect bounds = reference::Bounds(arc);
        // At such radii the arc is almost straight within the image, so a complete one reaches
        // from one side to the other.
        QVERIFY(bounds.width() == 200 || bounds.height() == 150);
    }

    void dirtyCoversWhatWasPainted_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("scale");
        for (double s : kScales) {
            QTest::newRow(AtScale("thin-segment", s)) << "segment" << 1 << s;
            QTest::newRow(AtScale("wide-segment", s)) << "segment" << 15 << s;
            QTest::newRow(AtScale("thin-circle", s)) << "circle" << 1 << s;
            QTest::newRow(AtScale("wide-circle", s)) << "circle" << 6 << s;
            QTest::newRow(AtScale("fill", s)) << "fill" << 1 << s;
            QTest::newRow(AtScale("segment-outside", s)) << "outside" << 3 << s;
        }
    }
    void dirtyCoversWhatWasPainted() {
        QFETCH(QString, what);
        QFETCH(int, width);
        QFETCH(double, scale);
        Raster r(120, 90, scale);
        // The ring is painted before the width is set, so it is thin in every row. It is the
        // border that stops the fill started at its centre.
        r.Circle(60, 45, 30, kBlack);
        r.SetFillSolid(true);
        r.SetFillColor(kBlue);
        r.SetDrawWidth(width);
        // A deep copy, so that the earlier picture stays as it was while the raster is painted on.
        const QImage before = r.image().copy();
        TakeDirty(r);
        if (what == "segment") r.Segment(-10, 20, 50.5, 70.25, kRed);
        if (what == "circle") r.Circle(100, 10, 25, kRed);
        if (what == "fill") r.FloodFill(60, 45, kBlack);
        // A width-3 stroke along y = -10 stays well above row 0, so both sets must be empty.
        if (what == "outside") r.Segment(-10, -10, 130, -10, kRed);
        // Exactly the tiles of the changed pixels are dirty: none missed, and
        // none that were not written.
        QCOMPARE(TilesOf(TakeDirty(r)),
                 TilesOf(reference::Changed(before, r.image()), r.Dirty().TileShift()));
        QVERIFY(TakeDirty(r).IsEmpty());
    }

    void rasterFloodFill_data() {
        QTest::addColumn<bool>("solid");
        QTest::addColumn<QRgb>("border");
        QTest::newRow("solid") << true << kBlack;
        QTest::newRow("solid-border-without-alpha") << true << QRgb(0x000000);
        QTest::newRow("not-solid") << false << kBlack;
    }
    // The raster fills only with the solid style, in its fill colour.
    void rasterFloodFill() {
        QFETCH(bool, solid);
        QFETCH(QRgb, border);
        Raster r(120, 90);
        r.Circle(60, 45, 30, kBlack);
        r.SetFillSolid(solid);
        // The expected picture is filled with kBlue at full alpha, so the raster has to supply the
        // alpha itself. In the same way the border 0x000000 must still stop at the ring painted in
        // 0xff000000.
        r.SetFillColor(kBlue & 0x00ffffff);  // the alpha given does not matter
        QImage expected = r.image().copy();
        // The reference fills the copy and returns how many pixels it wrote. Without the solid
        // style the copy stays untouched and the fill must return 0.
        const int want =
            solid ? reference::Fill(expected, QPoint(60, 45), kBlack, kBlue).written : 0;
        QCOMPARE(r.FloodFill(60, 45, border), want);
        QCOMPARE(r.image(), expected);
        QCOMPARE(r.image().pixel(60, 45), solid ? kBlue : kWhite);
    }

    void inkCoversEveryColouredPixel_data() {
        QTest::addColumn<int>("seed");
        QTest::addColumn<double>("scale");
        for (double scale : kScales)
            for (int seed = 1; seed <= (scale == 1 ? 6 : 3); ++seed)
                QTest::newRow(AtScale(QByteArray::number(seed), scale)) << seed << scale;
    }
    // Random strokes, rings and fills in random colours, white among them,
    // at random widths: after every one, each pixel that is not white lies in
    // an ink tile and each changed pixel in a dirty one, so clearing the ink
    // whitens everything.
    void inkCoversEveryColouredPixel() {
        QFETCH(int, seed);
        QFETCH(double, scale);
        std::mt19937 rng{uint32_t(seed)};
        // White is listed twice, so two shapes in five erase, which puts the removal of ink marks
        // to the test as often as their setting.
        const QRgb colours[] = {kWhite, kWhite, kRed, kBlue, kBlack};
        // The width changes with the seed, 147 for 1 and 232 for 6, so the right edge cuts the
        // tiles at different places.
        const int width = 130 + seed * 17, height = 90;  // logical pixels
        Raster r(width, height, scale);
        std::uniform_real_distribution<double> x(-20, width + 20), y(-20, height + 20);
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 60; ++i) {
                const QImage before = r.image().copy();
                const QRgb c = colours[rng() % 5];
                // About two shapes in three are thin; the others take a width from 1 to 25.
                r.SetDrawWidth(int(rng() % 3 == 0 ? 1 + rng() % 25 : 1));
                switch (rng() % 3) {
                    case 0:
                        r.Segment(x(rng), y(rng), x(rng), y(rng), c);
                        break;
                    case 1:
                        r.Circle(x(rng), y(rng), double(rng() % 80), c);
                        break;
                    default:
                        r.SetFillSolid(true);
                        r.SetFillColor(c);
                        // The start is always inside the image, and the border is red, blue or
                        // black, but not white.
                        r.FloodFill(int(rng() % width), int(rng() % height),
                                    colours[2 + rng() % 3]);
                        r.SetFillSolid(false);
                }
                const TileSet ink = TilesOf(r.Ink());
                const int shift = r.Ink().TileShift();
                // The check goes one way: an ink tile may hold white pixels alone, after a partial
                // erasing for instance, but a coloured pixel outside the ink would survive
                // ClearInk.
                for (const auto& tile : TilesOf(PaintedOnWhite(r), shift))
                    QVERIFY2(ink.count(tile), qPrintable(QString("step %1").arg(i)));
                const TileSet dirty = TilesOf(TakeDirty(r));
                // The shift was read from the ink and is used for the dirty marks here, so both
                // must have tiles of the same width.
                for (const auto& tile : TilesOf(reference::Changed(before, r.image()), shift))
                    QVERIFY2(dirty.count(tile), qPrintable(QString("step %1").arg(i)));
            }
            r.ClearInk();
            QVERIFY(PaintedOnWhite(r).empty());
            QVERIFY(r.Ink().IsEmpty());
        }
    }

    // A fill in white over a whole tile gives the tile back: the inside of
    // a filled disc filled back to white is not cleared again.
    void whiteOverWholeTilesIsNoInk() {
        Raster r(200, 200);
        r.Circle(100, 100, 80, kBlue);
        r.SetFillSolid(true);
        r.SetFillColor(kRed);
        r.FloodFill(100, 100, kBlue);
        QVERIFY(TileMarked(r.Ink(), 100, 100));
        // The new ring lies inside the old one, so the white fill stops at radius 70 and the red
        // between 70 and 80 remains. The point 75 above the centre, at row 25, is in that band.
        r.Circle(100, 100, 70, kBlue);
        r.SetFillColor(kWhite);
        r.FloodFill(100, 100, kBlue);
        QVERIFY(!TileMarked(r.Ink(), 100, 100));
        QVERIFY(TileMarked(r.Ink(), 100, 100 - 75));  // the red ring stays
        // A wide white stroke too, where it covers whole tiles.
        r.SetDrawWidth(20);
        // The stroke is 20 pixels wide around row 25 and runs the full width of the image, so the
        // tile checked next is covered from end to end. The rest of the ring is still ink for
        // ClearInk to whiten.
        r.Segment(0, 100 - 75, 199, 100 - 75, kWhite);
        QVERIFY(!TileMarked(r.Ink(), 100, 100 - 75));
        r.ClearInk();
        QVERIFY(PaintedOnWhite(r).empty());
    }
};

// Runs the tests with a QCoreApplication, so no display is needed; painting into a QImage does not
// require one.
QTEST_GUILESS_MAIN(TestRaster)
#include "test_raster.moc"
