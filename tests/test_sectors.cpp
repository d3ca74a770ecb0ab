// The arithmetic of the angle marks: directions, start points, the inscribed
// test, the lines through P and the check that keeps a fill in its sector.
#include <QTest>
#include <cmath>
#include <numbers>

#include "DeviceGrid.h"
#include "Geometry.h"
#include "Palette.h"
#include "PlainPoints.h"
#include "Raster.h"
#include "SectorDistance.h"
#include "Sectors.h"
#include "WindowState.h"

namespace {

const QPointF kCentre(400, 325);

// A figure as placement leaves it: O (400, 325), radius 260.
WindowState Figure(double angleA, int turnsA, double angleB, int turnsB, double angleP) {
    WindowState s;
    s.centerX = 400;
    s.centerY = 325;
    s.radius = 260;
    s.angleA = angleA;
    s.turnsA = turnsA;
    s.angleB = angleB;
    s.turnsB = turnsB;
    s.angleP = angleP;
    const PointF p = PointAt(400, 325, angleP, 260), a = PointAt(400, 325, angleA, 260),
                 b = PointAt(400, 325, angleB, 260);
    s.px = p.x();
    s.py = p.y();
    s.ax = a.x();
    s.ay = a.y();
    s.bx = b.x();
    s.by = b.y();
    return s;
}

// The pixels a fill from `start` paints inside the borders, on a white raster
// of `scale` device pixels per logical pixel; borders, circle and start in
// its device pixels.
QImage FillBetween(const Border& a, const Border& b, QPoint centre, int radius, QPoint start,
                   double scale, int* painted) {
    Raster r(806, 630, scale);
    const QRgb border = PaletteColor(kBlue);
    r.LineBetween(Q(a.from), Q(a.to), border);
    r.LineBetween(Q(b.from), Q(b.to), border);
    r.CircleAround(centre, radius, border);
    r.SetFillSolid(true);
    r.SetFillColor(PaletteColor(kRed));
    *painted = r.FloodFillAt(start, border);
    return r.image();
}

// The largest distance of a filled pixel outside the sector, in device
// pixels. The circle outline lies wholly inside the raster, so nothing beyond
// it can be filled.
double WorstOutside(const QImage& image, QPointF apex, QPointF a, QPointF b, double scale) {
    const int reach = int(std::ceil(34 * scale));
    const QRect box =
        QRect(apex.toPoint() - QPoint(reach, reach), QSize(2 * reach + 1, 2 * reach + 1)) &
        image.rect();
    double worst = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = box.left(); x <= box.right(); ++x) {
            if (row[x] == PaletteColor(kRed))
                worst = std::max(worst, DistanceOutside(apex, a, b, QPointF(x, y)));
        }
    }
    return worst;
}

// Whether the fill from the start, run regardless, paints something and
// nothing more than a device pixel outside the sector at `apex` (logical).
bool FillWouldStayInside(const Border& a, const Border& b, QPointF apex, QPoint centre, int radius,
                         QPoint start, const WindowState& s, double scale) {
    int painted = 0;
    const QImage image = FillBetween(a, b, centre, radius, start, scale, &painted);
    const QPointF at = ToDevice(apex, scale);
    const QPointF towardA = ToDevice(QPointF(s.ax, s.ay), scale) - at;
    const QPointF towardB = ToDevice(QPointF(s.bx, s.by), scale) - at;
    return painted > 0 && WorstOutside(image, at, towardA, towardB, scale) <= 1.0;
}

// The check at P lets through exactly the starts whose fill stays inside.
void CheckInscribedFill(const WindowState& s, const QString& where, double scale) {
    const InscribedMark m = InscribedMarkOf(s, scale);
    QVERIFY2(m.shown && m.lineA && m.lineB, qPrintable(where));
    const bool inside = FillWouldStayInside(*m.lineA, *m.lineB, {s.px, s.py}, Q(m.centre), m.radius,
                                            Q(m.start), s, scale);
    QVERIFY2(m.fill == inside, qPrintable(where));
}

// The ratios of the screens the marks are checked at: plain, and the two
// finer rasters of common desktop scales.
const double kScales[] = {1, 1.5, 2};

// A row name for `scale`: the plain one as it always was.
QByteArray AtScale(const QByteArray& name, double scale) {
    return scale == 1 ? name : name + "-at-" + QByteArray::number(scale);
}

// The angle at which a point on the circle lies level with P at angleP: the
// conversion uses 3.14, so it is not simply 180 - angleP.
double LevelWith(double angleP) { return 180 * std::numbers::pi / PI_APPROX - angleP; }

}  // namespace

class SectorsTest : public QObject {
    Q_OBJECT
private slots:
    void roundHalfEven_data();
    void roundHalfEven();
    void centralMark_data();
    void centralMark();
    void inscribedMark_data();
    void inscribedMark();
    void lineThroughP_data();
    void lineThroughP();
    void sideOfBorder_data();
    void sideOfBorder();
    void centralFillStaysInside_data();
    void centralFillStaysInside();
    void inscribedFillStaysInside_data();
    void inscribedFillStaysInside();
    void levelLinesStayInside_data();
    void levelLinesStayInside();
};

void SectorsTest::roundHalfEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");
    QTest::newRow("half-to-even-zero") << 0.5 << 0;
    QTest::newRow("half-to-even-two") << 1.5 << 2;
    QTest::newRow("half-down-to-two") << 2.5 << 2;
    QTest::newRow("negative-half") << -0.5 << 0;
    QTest::newRow("negative-one-and-half") << -1.5 << -2;
    QTest::newRow("pixel-334-5") << 334.5 << 334;
    QTest::newRow("pixel-335-5") << 335.5 << 336;
    QTest::newRow("just-below-half") << 0.49999999 << 0;
    QTest::newRow("just-above-half") << 2.5000001 << 3;
    QTest::newRow("negative-fraction") << -2.6 << -3;
    QTest::newRow("whole") << 7.0 << 7;
}

void SectorsTest::roundHalfEven() {
    QFETCH(double, value);
    QTEST(RoundHalfEven(value), "rounded");
}

void SectorsTest::centralMark_data() {
    QTest::addColumn<double>("angleA");
    QTest::addColumn<int>("turnsA");
    QTest::addColumn<double>("angleB");
    QTest::addColumn<int>("turnsB");
    QTest::addColumn<double>("d");
    QTest::addColumn<double>("span");
    QTest::addColumn<double>("direction");
    QTest::addColumn<QPoint>("start");
    QTest::newRow("initial") << 220.0 << 0 << 320.0 << 0 << 100.0 << 100.0 << 270.0
                             << QPoint(400, 335);
    QTest::newRow("wrap-around") << 300.0 << 0 << 40.0 << 0 << -260.0 << 100.0 << 350.0
                                 << QPoint(410, 327);
    QTest::newRow("reflex-pointing-up")
        << 320.0 << 0 << 220.0 << 0 << -100.0 << 260.0 << 450.0 << QPoint(400, 315);
    // A whole turn more than the readout: the sector the readout shows.
    QTest::newRow("winding-A") << 300.0 << -1 << 340.0 << 0 << 400.0 << 40.0 << 320.0
                               << QPoint(408, 331);
    QTest::newRow("winding-B") << 200.0 << 0 << 10.0 << 1 << 170.0 << 170.0 << 285.0
                               << QPoint(403, 335);
    QTest::newRow("winding-both") << 350.0 << -1 << 10.0 << 1 << 380.0 << 20.0 << 360.0
                                  << QPoint(410, 325);
}

void SectorsTest::centralMark() {
    QFETCH(double, angleA);
    QFETCH(int, turnsA);
    QFETCH(double, angleB);
    QFETCH(int, turnsB);
    QFETCH(double, span);
    const CentralMark m = CentralMarkOf(Figure(angleA, turnsA, angleB, turnsB, 110));
    QTEST(m.d, "d");
    QTEST(m.span, "span");
    QTEST(m.direction, "direction");
    QTEST(Q(m.start), "start");
    // The direction halves the counter-clockwise sector from A to B.
    QCOMPARE(std::fmod(m.direction - angleA + 720, 360.0), span / 2);
    QCOMPARE(Q(m.sideA.from), QPoint(400, 325));
    QCOMPARE(Q(m.sideB.to), Q(RoundHalfEven(PointAt(400, 325, angleB, 260))));
    QVERIFY(m.fill);
}

void SectorsTest::inscribedMark_data() {
    QTest::addColumn<double>("angleA");
    QTest::addColumn<double>("angleB");
    QTest::addColumn<double>("angleP");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<double>("direction");
    QTest::addColumn<QPoint>("start");
    QTest::newRow("initial") << 220.0 << 320.0 << 110.0 << true << 280.0 << QPoint(315, 100);
    QTest::newRow("p-on-arc") << 220.0 << 320.0 << 270.0 << false << 0.0 << QPoint();
    QTest::newRow("p-at-a") << 220.0 << 320.0 << 220.0 << false << 0.0 << QPoint();
    QTest::newRow("p-at-b") << 220.0 << 320.0 << 320.0 << false << 0.0 << QPoint();
    QTest::newRow("wrap-p-110") << 300.0 << 40.0 << 110.0 << true << 320.0 << QPoint(327, 93);
    QTest::newRow("wrap-p-200") << 300.0 << 40.0 << 200.0 << true << 365.0 << QPoint(175, 412);
    QTest::newRow("reflex-p-on-arc") << 320.0 << 220.0 << 110.0 << false << 0.0 << QPoint();
    QTest::newRow("winding-figure") << 300.0 << 340.0 << 110.0 << true << 305.0 << QPoint(323, 97);
    QTest::newRow("a-equals-b") << 100.0 << 100.0 << 50.0 << false << 0.0 << QPoint();
    QTest::newRow("p-at-zero") << 10.0 << 20.0 << 0.0 << true << 97.5
                               << Q(RoundHalfEven(PointAt(400, 325, 0, 260) +
                                                  PointAt(0, 0, 97.5, 20)));
}

void SectorsTest::inscribedMark() {
    QFETCH(double, angleA);
    QFETCH(double, angleB);
    QFETCH(double, angleP);
    QFETCH(bool, shown);
    QCOMPARE(InscribedTest(angleA, angleB, angleP), shown);
    const InscribedMark m = InscribedMarkOf(Figure(angleA, 0, angleB, 0, angleP));
    QCOMPARE(m.shown, shown);
    if (!shown) return;
    QTEST(m.direction, "direction");
    QTEST(Q(m.start), "start");
    QVERIFY(m.lineA && m.lineB);
    QVERIFY(m.fill);
}

void SectorsTest::lineThroughP_data() {
    QTest::addColumn<QPointF>("p");
    QTest::addColumn<QPointF>("q");
    QTest::newRow("steep") << QPointF(311.3125986946556, 80.59348443688165)
                           << QPointF(200.4957, 491.7372);
    QTest::newRow("shallow") << QPointF(311.31, 80.59) << QPointF(598.7, 120.25);
    QTest::newRow("vertical") << QPointF(400.0, 65.0) << QPointF(400.0, 585.0);
    QTest::newRow("level") << QPointF(311.31, 80.59) << QPointF(488.3, 80.59);
    QTest::newRow("level-leftwards") << QPointF(488.3, 80.59) << QPointF(311.31, 80.59);
    QTest::newRow("nearly-level") << QPointF(311.31, 80.59) << QPointF(488.3, 80.59 + 1e-9);
    QTest::newRow("level-beyond-cut") << QPointF(311.31, 300.0) << QPointF(650.0, 305.0);
}

void SectorsTest::lineThroughP() {
    QFETCH(QPointF, p);
    QFETCH(QPointF, q);
    const std::optional<Border> line = LineThroughP(P(p), P(q));
    QVERIFY(line);
    const QPointF a(Q(line->from)), b(Q(line->to)), d = q - p;
    // Through P, along PQ, and beyond the circle of radius 30 on both sides.
    const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
    const double offP =
        std::abs((b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x())) / len;
    QVERIFY2(offP < 1.0, qPrintable(QString::number(offP)));
    const double cross = (b.x() - a.x()) * d.y() - (b.y() - a.y()) * d.x();
    QVERIFY(std::abs(cross) / (len * std::hypot(d.x(), d.y())) < 0.01);
    QVERIFY(std::hypot(a.x() - p.x(), a.y() - p.y()) > 30);
    QVERIFY(std::hypot(b.x() - p.x(), b.y() - p.y()) > 30);
    QVERIFY(QPointF::dotProduct(a - p, b - p) < 0);
    if (std::abs(d.y()) * 40 >= std::hypot(d.x(), d.y())) {
        // Cut 100 px above and below P, as long as that stays near the area.
        const double k = d.x() / d.y();
        QCOMPARE(Q(line->from), Q(RoundHalfEven(PointF(p.x() - 100 * k, p.y() - 100))));
        QCOMPARE(Q(line->to), Q(RoundHalfEven(PointF(p.x() + 100 * k, p.y() + 100))));
    } else {
        // Otherwise it still crosses the whole area.
        QVERIFY(std::min(std::hypot(a.x() - p.x(), a.y() - p.y()),
                         std::hypot(b.x() - p.x(), b.y() - p.y())) > 1100);
    }
}

void SectorsTest::sideOfBorder_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QPointF>("normal");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("side");
    const QPointF up(0, -1), left(-1, 0);
    QTest::newRow("level-above") << QPoint(0, 0) << QPoint(10, 0) << up << QPoint(5, -1) << 1;
    QTest::newRow("level-below") << QPoint(0, 0) << QPoint(10, 0) << up << QPoint(5, 1) << -1;
    QTest::newRow("level-on") << QPoint(0, 0) << QPoint(10, 0) << up << QPoint(5, 0) << 0;
    QTest::newRow("level-beyond-end") << QPoint(0, 0) << QPoint(10, 0) << up << QPoint(12, -3) << 0;
    // (0,0)-(10,3): columns 0-1 row 0, 2-4 row 1, 5-8 row 2 (4.5 rounds up).
    QTest::newRow("shallow-on-step") << QPoint(0, 0) << QPoint(10, 3) << up << QPoint(5, 2) << 0;
    QTest::newRow("shallow-above-step") << QPoint(0, 0) << QPoint(10, 3) << up << QPoint(5, 1) << 1;
    QTest::newRow("shallow-reversed") << QPoint(10, 3) << QPoint(0, 0) << up << QPoint(5, 1) << 1;
    QTest::newRow("steep-left") << QPoint(0, 0) << QPoint(2, 10) << left << QPoint(0, 5) << 1;
    QTest::newRow("steep-on") << QPoint(0, 0) << QPoint(2, 10) << left << QPoint(1, 5) << 0;
    QTest::newRow("steep-right") << QPoint(0, 0) << QPoint(2, 10) << left << QPoint(2, 5) << -1;
    QTest::newRow("single-pixel") << QPoint(3, 3) << QPoint(3, 3) << up << QPoint(3, 2) << 0;
}

void SectorsTest::sideOfBorder() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QPointF, normal);
    QFETCH(QPoint, pixel);
    QTEST(SideOfBorder({P(from), P(to)}, P(normal), P(pixel)), "side");
}

// At O the check lets through exactly the starts whose fill paints inside
// the sector: none that spills, none that would have been right. Ordinary
// angles are never left empty.
void SectorsTest::centralFillStaysInside_data() {
    QTest::addColumn<double>("angleA");
    QTest::addColumn<double>("scale");
    for (double scale : kScales)
        for (double a : {0.0, 17.3, 45.0, 58.4, 90.7, 131.4, 146.0, 180.0, 211.7, 271.0, 316.6})
            QTest::newRow(AtScale("from-" + QByteArray::number(a), scale)) << a << scale;
}

void SectorsTest::centralFillStaysInside() {
    QFETCH(double, angleA);
    QFETCH(double, scale);
    QList<double> spans;
    for (int tenth = 1; tenth <= 200; ++tenth) spans << tenth / 10.0;
    spans << 45 << 89 << 90 << 91 << 179 << 181 << 300 << 359.5 << 359.99;
    // Wound a turn further, the sector is the same; at scale 1 as always,
    // on finer rasters the winding too.
    const QList<int> windings = scale == 1 ? QList<int>{0} : QList<int>{0, -1};
    for (int turnsA : windings) {
        for (double span : spans) {
            const WindowState s = Figure(angleA, turnsA, angleA + span, 0, 0);
            const CentralMark m = CentralMarkOf(s, scale);
            const QString where = QStringLiteral("span %1 turns %2").arg(span).arg(turnsA);
            if (span >= 16) QVERIFY2(m.fill, qPrintable(where));
            QVERIFY2(m.fill == FillWouldStayInside(m.sideA, m.sideB, kCentre, Q(m.centre),
                                                   m.wedgeRadius, Q(m.start), s, scale),
                     qPrintable(where));
        }
    }
}

// The same at P, between the lines through P.
void SectorsTest::inscribedFillStaysInside_data() {
    QTest::addColumn<double>("angleP");
    QTest::addColumn<double>("scale");
    for (double scale : kScales)
        for (double p : {0.0, 33.3, 90.0, 110.0, 150.5, 180.25, 201.0, 260.0, 323.5})
            QTest::newRow(AtScale("p-" + QByteArray::number(p), scale)) << p << scale;
}

void SectorsTest::inscribedFillStaysInside() {
    QFETCH(double, angleP);
    QFETCH(double, scale);
    QList<double> inscribed;
    for (int twentieth = 1; twentieth <= 260; ++twentieth) inscribed << twentieth / 20.0;
    inscribed << 20 << 60 << 120 << 179;
    for (double half : inscribed) {
        // A and B on the arc opposite P, the inscribed angle `half`.
        const double angleA = angleP + 180 - half, angleB = angleP + 180 + half;
        const WindowState s = Figure(std::fmod(angleA, 360), 0, std::fmod(angleB, 360), 0, angleP);
        if (half >= 8) QVERIFY2(InscribedMarkOf(s, scale).fill, qPrintable(QString::number(half)));
        CheckInscribedFill(s, QStringLiteral("inscribed %1").arg(half), scale);
    }
}

// Where A or B lies level with P the line through it has no 100 px cut.
void SectorsTest::levelLinesStayInside_data() {
    QTest::addColumn<double>("angleA");
    QTest::addColumn<double>("angleB");
    QTest::addColumn<char>("level");     // which point is made exactly level with P
    QTest::addColumn<double>("offset");  // its height above P after that
    QTest::addColumn<double>("scale");
    const double l = LevelWith(110);
    for (double scale : kScales) {
        const auto row = [scale](const char* name) { return AtScale(name, scale); };
        QTest::newRow(row("a-level-narrow")) << l << 72.0 << 'a' << 0.0 << scale;
        QTest::newRow(row("a-level-15")) << l << 100.0 << 'a' << 0.0 << scale;
        QTest::newRow(row("a-level-19")) << l << 109.0 << 'a' << 0.0 << scale;
        QTest::newRow(row("a-nearly-level")) << l << 100.0 << 'a' << 1e-9 << scale;
        QTest::newRow(row("a-nearly-level-below")) << l << 100.0 << 'a' << -1e-12 << scale;
        QTest::newRow(row("b-level-40")) << 30.0 << l << 'b' << 0.0 << scale;
        QTest::newRow(row("b-level-narrow")) << 69.0 << l << 'b' << 0.0 << scale;
        QTest::newRow(row("b-nearly-level")) << 30.0 << l << 'b' << 1e-7 << scale;
    }
}

void SectorsTest::levelLinesStayInside() {
    QFETCH(double, angleA);
    QFETCH(double, angleB);
    QFETCH(char, level);
    QFETCH(double, offset);
    QFETCH(double, scale);
    WindowState s = Figure(angleA, 0, angleB, 0, 110);
    (level == 'a' ? s.ay : s.by) = s.py - offset;
    CheckInscribedFill(s, QStringLiteral("level"), scale);
    // Wide enough to be painted.
    if (std::abs(angleB - angleA) > 10) QVERIFY(InscribedMarkOf(s, scale).fill);
}

QTEST_MAIN(SectorsTest)
#include "test_sectors.moc"
