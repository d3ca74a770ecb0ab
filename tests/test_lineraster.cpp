#include <QtTest>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>

#include "LineRaster.h"
#include "RasterReference.h"

using reference::PixelSet;

namespace {

// The pixel nearest the ideal line on every step of the major axis, halves
// going away from the canonical start; written as a search over the two
// candidate pixels rather than as an error term.
PixelSet NearestPixelLine(QPoint a, QPoint b) {
    const bool xMajor = std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y());
    if (xMajor ? b.x() < a.x() : b.y() < a.y()) std::swap(a, b);
    const int64_t m0 = xMajor ? a.x() : a.y(), n0 = xMajor ? a.y() : a.x();
    const int64_t dm = (xMajor ? b.x() : b.y()) - m0, dn = (xMajor ? b.y() : b.x()) - n0;
    PixelSet s;
    for (int64_t m = m0; m <= m0 + dm; ++m) {
        int64_t best = n0;
        if (dm > 0) {
            const int64_t num = (m - m0) * dn;
            const int64_t lo = n0 + (num >= 0 ? num / dm : -((-num + dm - 1) / dm));
            auto err = [&](int64_t n) { return std::abs((n - n0) * dm - num); };
            best = lo;
            if (err(lo + 1) < err(lo) ||
                (err(lo + 1) == err(lo) && std::abs(lo + 1 - n0) > std::abs(lo - n0))) {
                best = lo + 1;
            }
        }
        s.insert(xMajor ? std::pair<int, int>(int(m), int(best))
                        : std::pair<int, int>(int(best), int(m)));
    }
    return s;
}

PixelSet WalkLine(QPoint a, QPoint b, const QRect* clip, int* visits = nullptr) {
    PixelSet s;
    auto plot = [&](int x, int y) {
        s.insert({x, y});
        if (visits) ++*visits;
    };
    if (clip) {
        ForEachLinePixel(a, b, *clip, plot);
    } else {
        ForEachLinePixel(a, b, plot);
    }
    return s;
}

}  // namespace

class TestLineRaster : public QObject {
    Q_OBJECT

private slots:
    void matchesNearestPixelLine_data() {
        QTest::addColumn<int>("span");
        QTest::addColumn<int>("cases");
        QTest::newRow("short") << 4 << 1500;
        QTest::newRow("medium") << 60 << 800;
        QTest::newRow("long") << 2000 << 100;
    }
    // Every width-1 segment is the exact nearest-pixel line, 8-connected,
    // one pixel per step, the same in both directions.
    void matchesNearestPixelLine() {
        QFETCH(int, span);
        QFETCH(int, cases);
        std::mt19937 rng(span);
        std::uniform_int_distribution<int> coord(-span, span);
        for (int i = 0; i < cases; ++i) {
            const QPoint a(coord(rng), coord(rng)), b(coord(rng), coord(rng));
            int visits = 0;
            const PixelSet line = WalkLine(a, b, nullptr, &visits);
            QCOMPARE(line, NearestPixelLine(a, b));
            QCOMPARE(visits, std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())) + 1);
            QVERIFY(line.count({a.x(), a.y()}) && line.count({b.x(), b.y()}));
            QVERIFY(reference::EightConnected(line));
            QCOMPARE(WalkLine(b, a, nullptr), line);
        }
    }

    void clippedWalkIsFullLineInsideClip_data() {
        QTest::addColumn<int>("span");
        QTest::newRow("near-clip") << 50;
        QTest::newRow("far-ends") << 100000;
        QTest::newRow("very-far-ends") << 1000000000;
    }
    // The clipped walk visits exactly the pixels of the whole line that lie
    // inside the clip, each once, however far the ends are.
    void clippedWalkIsFullLineInsideClip() {
        QFETCH(int, span);
        std::mt19937 rng(span);
        std::uniform_int_distribution<int> coord(-span, span);
        std::uniform_int_distribution<int> size(1, 40);
        for (int i = 0; i < 1500; ++i) {
            const QRect clip(coord(rng) % 30, coord(rng) % 30, size(rng), size(rng));
            // One end near the clip so that the line often crosses it.
            const QPoint a(clip.center() + QPoint(coord(rng) % 40, coord(rng) % 40));
            const QPoint b(coord(rng), coord(rng));
            int visits = 0;
            const PixelSet clipped = WalkLine(a, b, &clip, &visits);
            QCOMPARE(visits, int(clipped.size()));
            PixelSet expected;
            if (span <= 100000) {
                for (const auto& p : NearestPixelLine(a, b)) {
                    if (clip.contains(p.first, p.second)) expected.insert(p);
                }
            } else {
                // Too long to list: walk the line clipped to a rectangle
                // around the clip and compare with the smaller clip.
                const QRect wide = clip.adjusted(-3, -3, 3, 3);
                for (const auto& p : WalkLine(a, b, &wide)) {
                    if (clip.contains(p.first, p.second)) expected.insert(p);
                }
                QVERIFY(reference::EightConnected(clipped));
            }
            QCOMPARE(clipped, expected);
        }
    }

    void clipSegment_data() {
        QTest::addColumn<QLineF>("segment");
        QTest::addColumn<bool>("inside");
        QTest::addColumn<QLineF>("expected");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("inside-unchanged")
            << QLineF(1.25, 2.5, 8.75, 3.125) << true << QLineF(1.25, 2.5, 8.75, 3.125);
        QTest::newRow("crossing-horizontally")
            << QLineF(-10, 5, 20, 5) << true << QLineF(0, 5, 9, 5);
        QTest::newRow("crossing-diagonally")
            << QLineF(-5, -5, 15, 15) << true << QLineF(0, 0, 9, 9);
        QTest::newRow("one-end-outside") << QLineF(4, 4, 4, 40) << true << QLineF(4, 4, 4, 9);
        QTest::newRow("huge-diagonal")
            << QLineF(-1e30, -1e30, 1e30, 1e30) << true << QLineF(0, 0, 9, 9);
        QTest::newRow("extreme-diagonal")
            << QLineF(-1.7e308, -1.7e308, 1.7e308, 1.7e308) << true << QLineF(0, 0, 9, 9);
        QTest::newRow("parallel-outside") << QLineF(-5, -1, 20, -1) << false << QLineF();
        QTest::newRow("misses-corner") << QLineF(8, -3, 12, 1) << false << QLineF();
        QTest::newRow("point-outside") << QLineF(11, 4, 11, 4) << false << QLineF();
        QTest::newRow("nan") << QLineF(nan, 0, 5, 5) << false << QLineF();
        QTest::newRow("infinity") << QLineF(0, 0, inf, 5) << false << QLineF();
    }
    void clipSegment() {
        QFETCH(QLineF, segment);
        QFETCH(bool, inside);
        QFETCH(QLineF, expected);
        const QRectF bounds(0, 0, 9, 9);
        double x1 = segment.x1(), y1 = segment.y1(), x2 = segment.x2(), y2 = segment.y2();
        QCOMPARE(ClipSegment(x1, y1, x2, y2, bounds), inside);
        if (!inside) return;
        const double got[4] = {x1, y1, x2, y2};
        const double want[4] = {expected.x1(), expected.y1(), expected.x2(), expected.y2()};
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(std::abs(got[i] - want[i]) <= 1e-9,
                     qPrintable(QString("%1 instead of %2").arg(got[i], 0, 'g', 17).arg(want[i])));
        }
        // Ends that were inside keep their exact value.
        if (bounds.contains(segment.p1())) QVERIFY(x1 == segment.x1() && y1 == segment.y1());
        if (bounds.contains(segment.p2())) QVERIFY(x2 == segment.x2() && y2 == segment.y2());
    }

    void clipSegmentStaysOnLine_data() {
        QTest::addColumn<int>("minExponent");
        QTest::addColumn<int>("maxExponent");
        QTest::addColumn<int>("maxNearerExponent");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("near") << 3 << 20 << 20 << 1e-9;
        QTest::newRow("far") << 20 << 50 << 50 << 1e-9;
        QTest::newRow("one-end-astronomic") << 3 << 1016 << 90 << 1e-3;
    }
    // Ends far away on a line through the bounds are clipped to points within
    // a tiny fraction of a pixel of that line, as long as one end is within
    // some 1e28 pixels (beyond that the points still lie on the bounds).
    void clipSegmentStaysOnLine() {
        QFETCH(int, minExponent);
        QFETCH(int, maxExponent);
        QFETCH(int, maxNearerExponent);
        QFETCH(double, tolerance);
        std::mt19937 rng(maxExponent);
        std::uniform_int_distribution<int> step(-50, 50), exponent(minExponent, maxExponent);
        std::uniform_int_distribution<int> lattice(-5, 5);
        for (int i = 0; i < 3000; ++i) {
            // The line through the origin along d passes through j d, inside
            // the bounds; the ends are far multiples of d, so exactly on it.
            const double dx = step(rng), dy = step(rng);
            if (dx == 0 && dy == 0) continue;
            const int j = lattice(rng);
            const QRectF bounds(j * dx - 20.5, j * dy - 20.25, 40, 40);
            int e1 = exponent(rng), e2 = exponent(rng);
            if (std::min(e1, e2) > maxNearerExponent) e1 = maxNearerExponent;
            const double k1 = std::ldexp(1.0, e1), k2 = std::ldexp(1.0, e2);
            double x1 = -k1 * dx, y1 = -k1 * dy, x2 = k2 * dx, y2 = k2 * dy;
            QVERIFY(ClipSegment(x1, y1, x2, y2, bounds));
            for (const auto& [px, py] : {std::pair(x1, y1), std::pair(x2, y2)}) {
                QVERIFY(bounds.contains(px, py));
                const double off = std::abs(dx * py - dy * px) / std::hypot(dx, dy);
                QVERIFY2(off <= tolerance, qPrintable(QString::number(off)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestLineRaster)
#include "test_lineraster.moc"
