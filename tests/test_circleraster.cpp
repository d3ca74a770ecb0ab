#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <random>

#include "LineRaster.h"
#include "RasterReference.h"

using reference::PixelSet;

namespace {

// The textbook midpoint circle: a decision variable stepped column by column
// through the first octant, mirrored eight ways.
PixelSet TextbookCircle(int64_t cx, int64_t cy, int64_t r, const QRect& clip) {
    PixelSet s;
    auto plot = [&](int64_t x, int64_t y) {
        if (x >= clip.left() && x <= clip.right() && y >= clip.top() && y <= clip.bottom()) {
            s.insert({int(x), int(y)});
        }
    };
    int64_t x = 0, y = r, d = 1 - r;
    while (x <= y) {
        for (int sx : {-1, 1}) {
            for (int sy : {-1, 1}) {
                plot(cx + sx * x, cy + sy * y);
                plot(cx + sx * y, cy + sy * x);
            }
        }
        if (d < 0) {
            d += 2 * x + 3;
        } else {
            d += 2 * (x - y) + 5;
            --y;
        }
        ++x;
    }
    return s;
}

// Whether every pixel lies on the midpoint circle: seen from the centre as
// (x, y) with x <= y, y is the largest row offset with 4x^2 + (2y - 1)^2 < 4r^2.
bool OnMidpointCircle(const PixelSet& s, int64_t cx, int64_t cy, int64_t r) {
    using Wide = __int128;
    const Wide fourR2 = 4 * Wide(r) * r;
    return std::all_of(s.begin(), s.end(), [&](const std::pair<int, int>& p) {
        const int64_t a = std::abs(p.first - cx), b = std::abs(p.second - cy);
        const Wide x = std::min(a, b), y = std::max(a, b);
        return 4 * x * x + (2 * y - 1) * (2 * y - 1) < fourR2 &&
               4 * x * x + (2 * y + 1) * (2 * y + 1) >= fourR2;
    });
}

PixelSet Walk(int64_t cx, int64_t cy, int64_t r, const QRect& clip, int* visits = nullptr) {
    PixelSet s;
    ForEachCirclePixel(cx, cy, r, clip, [&](int x, int y) {
        QVERIFY(clip.contains(x, y));
        s.insert({x, y});
        if (visits) ++*visits;
    });
    return s;
}

}  // namespace

class TestCircleRaster : public QObject {
    Q_OBJECT

private slots:
    void matchesTextbookMidpoint_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("small-radii") << 0 << 60;
        QTest::newRow("medium-radii") << 61 << 700;
        QTest::newRow("large-radii") << 5000 << 5010;
    }
    void matchesTextbookMidpoint() {
        QFETCH(int, first);
        QFETCH(int, last);
        for (int r = first; r <= last; ++r) {
            const QRect all(-r, -r, 2 * r + 1, 2 * r + 1);
            const PixelSet circle = Walk(0, 0, r, all);
            QCOMPARE(circle, TextbookCircle(0, 0, r, all));
            QVERIFY(reference::EightConnected(circle));
        }
    }

    void clippedWalkIsCircleInsideClip_data() {
        QTest::addColumn<int>("maxRadius");
        QTest::addColumn<int>("cases");
        QTest::newRow("small") << 40 << 2000;
        QTest::newRow("large") << 3000 << 400;
        QTest::newRow("huge") << 2000000 << 30;
    }
    // Only the pixels inside the clip are visited, and they are exactly the
    // ones the whole circle has there.
    void clippedWalkIsCircleInsideClip() {
        QFETCH(int, maxRadius);
        QFETCH(int, cases);
        std::mt19937 rng(maxRadius);
        std::uniform_int_distribution<int> radius(0, maxRadius), size(1, 60), jitter(-30, 30);
        std::uniform_real_distribution<double> angle(0, 2 * M_PI);
        for (int i = 0; i < cases; ++i) {
            const int r = radius(rng);
            // A clip near the outline, or around the centre now and then.
            const double t = angle(rng);
            const QPoint near =
                i % 5 == 0 ? QPoint(0, 0) : QPoint(int(r * std::cos(t)), int(r * std::sin(t)));
            const QRect clip(near + QPoint(jitter(rng), jitter(rng)), QSize(size(rng), size(rng)));
            int visits = 0;
            const PixelSet clipped = Walk(0, 0, r, clip, &visits);
            QCOMPARE(clipped, TextbookCircle(0, 0, r, clip));
            // Octants meet on the axes and diagonals, nowhere else.
            QVERIFY(visits <= int(clipped.size()) + 8);
        }
    }

    void farCentres_data() {
        QTest::addColumn<qint64>("cx");
        QTest::addColumn<qint64>("cy");
        QTest::addColumn<qint64>("r");
        QTest::addColumn<bool>("crosses");
        QTest::newRow("outline-through-clip")
            << qint64(-1000000) << qint64(20) << qint64(1000010) << true;
        QTest::newRow("clip-inside-circle")
            << qint64(3000000) << qint64(-4000000) << qint64(5000100) << false;
        QTest::newRow("clip-outside-circle")
            << qint64(3000000) << qint64(4000000) << qint64(4999000) << false;
        // 4 (r^2 - x^2) passes 2^53, where a double stops holding it
        // exactly, inside the clip.
        QTest::newRow("double-limit")
            << qint64(-4200) << qint64(47453133 + 15) << qint64(47453133) << true;
        QTest::newRow("largest-exact-radius")
            << qint64(5 - kMaxExactRadius) << qint64(10) << qint64(kMaxExactRadius) << true;
    }
    // Far centres cost no more than the clip, and give the textbook pixels.
    void farCentres() {
        QFETCH(qint64, cx);
        QFETCH(qint64, cy);
        QFETCH(qint64, r);
        QFETCH(bool, crosses);
        const QRect clip(0, 0, 40, 30);
        const PixelSet walked = Walk(cx, cy, r, clip);
        if (r < 10000000) QCOMPARE(walked, TextbookCircle(cx, cy, r, clip));
        QVERIFY(OnMidpointCircle(walked, cx, cy, r));
        QCOMPARE(!walked.empty(), crosses);
        QVERIFY(reference::EightConnected(walked));
    }

    void rejectsUnusableRadii_data() {
        QTest::addColumn<qint64>("r");
        QTest::newRow("negative") << qint64(-1);
        QTest::newRow("beyond-exact") << qint64(kMaxExactRadius + 1);
    }
    void rejectsUnusableRadii() {
        QFETCH(qint64, r);
        CircleOctant octants[8];
        QVERIFY(!ClippedCircleOctants(0, 0, r, QRect(0, 0, 10, 10), octants));
        QVERIFY(Walk(0, 0, r, QRect(-5, -5, 10, 10)).empty());
    }
};

QTEST_GUILESS_MAIN(TestCircleRaster)
#include "test_circleraster.moc"
