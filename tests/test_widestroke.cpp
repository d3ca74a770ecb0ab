/*
 * Draws random strokes, long straight lines and circle outlines with several pen widths into a
 * Raster in memory and compares the painted pixels with plain geometry. Strokes and rings go
 * through CheckStroke, which takes the distance to the ideal centre line as a function, so one
 * check serves both shapes. The width of a straight line is measured separately, by counting
 * painted pixels across its middle. The random generators are seeded from the values of the data
 * row, so a failing row draws the same shapes when run again.
 */
#include <QtTest>
#include <cmath>
#include <random>
#include <vector>

#include "DeviceGrid.h"
#include "Raster.h"
#include "SegmentDistance.h"

namespace {

constexpr QRgb kWhite = 0xffffffff, kInk = 0xff3050a0;

// The line needs at least one point. Starting with a segment of no length at line[0] gives a lone
// dot a distance too.
double DistanceToPolyline(QPointF p, const std::vector<QPointF>& line) {
    double best = DistanceToSegment(p, line[0], line[0]);
    for (size_t i = 1; i < line.size(); ++i)
        best = std::min(best, DistanceToSegment(p, line[i - 1], line[i]));
    return best;
}

// Checks that every pixel closer than width/2 - 1 to the centre line is
// painted and none farther than width/2 + 1.
template <class Distance>
void CheckStroke(const QImage& image, int width, Distance distance) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double d = distance(QPointF(x, y));
            const bool painted = image.pixel(x, y) != kWhite;
            // Between the two limits a pixel may be either: at width 3 it must be painted up to
            // 0.5 from the centre line and white beyond 2.5.
            if (d <= width / 2.0 - 1)
                QVERIFY2(painted, qPrintable(QString("gap at %1,%2").arg(x).arg(y)));
            if (d > width / 2.0 + 1)
                QVERIFY2(!painted, qPrintable(QString("blot at %1,%2").arg(x).arg(y)));
        }
    }
}

}  // namespace

class TestWideStroke : public QObject {
    Q_OBJECT

private slots:
    void polylineHasNoGaps_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("maxStep");
        for (int w : {3, 6, 15, 20}) {
            QTest::addRow("slow-stroke-width-%d", w) << w << 4.0;
            QTest::addRow("fast-stroke-width-%d", w) << w << 150.0;
            QTest::addRow("dots-width-%d", w) << w << 0.0;
        }
    }
    // A memo-pen stroke, drawn as consecutive segments, is solid along its
    // whole length, ends and turns included.
    void polylineHasNoGaps() {
        QFETCH(int, width);
        QFETCH(double, maxStep);
        std::mt19937 rng(width + int(maxStep));
        std::uniform_real_distribution<double> unit(0, 1);
        for (int stroke = 0; stroke < 20; ++stroke) {
            Raster r(220, 160);
            r.SetDrawWidth(width);
            std::vector<QPointF> line{QPointF(unit(rng) * 220, unit(rng) * 160)};
            // The walk starts inside the raster but may leave it, so segments cut by the edge are
            // tested too.
            for (int i = 0; i < 12; ++i) {
                const double a = unit(rng) * 2 * M_PI, step = unit(rng) * maxStep;
                line.push_back(line.back() + step * QPointF(std::cos(a), std::sin(a)));
            }
            // With steps of 0 all 13 points coincide. Keeping one makes the loop below draw
            // nothing, and the dot comes from a single segment with equal ends.
            if (maxStep == 0) line.resize(1);
            for (size_t i = 1; i < line.size(); ++i) {
                r.Segment(line[i - 1].x(), line[i - 1].y(), line[i].x(), line[i].y(), kInk);
            }
            if (line.size() == 1)
                r.Segment(line[0].x(), line[0].y(), line[0].x(), line[0].y(), kInk);
            CheckStroke(r.image(), width, [&](QPointF p) { return DistanceToPolyline(p, line); });
        }
    }

    void widthAcrossTheStroke_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("scale");
        for (double scale : {1.0, 1.5, 2.0}) {
            for (int w : {3, 6, 15, 20}) {
                for (double a : {0.0, 90.0, 30.0, 45.0, 63.4, 135.0}) {
                    if (scale == 1) {
                        QTest::addRow("width-%d-at-%g-degrees", w, a) << w << a << scale;
                    } else {
                        QTest::addRow("width-%d-at-%g-degrees-at-%g", w, a, scale)
                            << w << a << scale;
                    }
                }
            }
        }
    }
    // Counted along a row or column through the middle and projected onto
    // the normal, the stroke is as wide as the pen, in device pixels s times
    // as wide; axis-aligned, exactly where that is a whole number.
    void widthAcrossTheStroke() {
        QFETCH(int, width);
        QFETCH(double, degrees);
        QFETCH(double, scale);
        const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a);
        Raster r(301, 301, scale);
        r.SetDrawWidth(width);
        r.Segment(150 - 140 * c, 150 - 140 * s, 150 + 140 * c, 150 + 140 * s, kInk);
        // A steep line is crossed along a row, a flat one along a column, which keeps the counted
        // run short.
        const bool alongRow = std::abs(s) >= std::abs(c);
        const int middle = int(ToDevice(150, scale));
        int count = 0;
        // The raster is square, so its width also bounds the walk down a column.
        for (int i = 0; i < r.width(); ++i) {
            count += r.image().pixel(alongRow ? i : middle, alongRow ? middle : i) != kWhite;
        }
        // At 30 degrees a width of 20 fills about 20 / 0.866 = 23.1 pixels of the column; a count
        // of 23 gives 19.9 across.
        const double across = count * std::max(std::abs(s), std::abs(c));
        const double wide = width * scale;
        // The cosine of 90 degrees does not come out as exactly 0, hence the 1e-9. Width 6 at
        // ratio 1.5 must count exactly 9, while width 3 gives 4.5 and gets the tolerance.
        if ((std::abs(s) < 1e-9 || std::abs(c) < 1e-9) && wide == std::floor(wide)) {
            QCOMPARE(count, int(wide));
        } else {
            QVERIFY2(std::abs(across - wide) <= 1.0, qPrintable(QString::number(across)));
        }
    }

    void ringOutline_data() {
        QTest::addColumn<int>("width");
        for (int w : {3, 6, 15, 20}) QTest::addRow("width-%d", w) << w;
    }
    // A wide circle outline is a solid ring of the pen's width.
    void ringOutline() {
        QFETCH(int, width);
        std::mt19937 rng(width);
        std::uniform_real_distribution<double> unit(0, 1);
        for (int i = 0; i < 20; ++i) {
            Raster r(160, 120);
            r.SetDrawWidth(width);
            const QPointF c(unit(rng) * 160, unit(rng) * 120);
            const double radius = unit(rng) * 120;
            r.Circle(c.x(), c.y(), radius, kInk);
            // A radius below half the width leaves no hole: at width 20 and radius 4 the centre
            // lies 4 from the outline, within the limit of 9.
            CheckStroke(r.image(), width, [&](QPointF p) {
                return std::abs(std::hypot(p.x() - c.x(), p.y() - c.y()) - radius);
            });
        }
    }
};

QTEST_GUILESS_MAIN(TestWideStroke)
#include "test_widestroke.moc"
