// The angle marks as a pass paints them into gamen's raster: the wedges at O
// and at P, the arc band, their borders, and what a pass leaves behind.
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <cmath>
#include <numbers>

#include "AngleMarks.h"
#include "FigureSteps.h"
#include "Geometry.h"
#include "Palette.h"
#include "PlainPoints.h"
#include "RasterImage.h"
#include "SectorDistance.h"
#include "Sectors.h"
#include "TestSupport.h"

namespace {

const QRgb kBlueRgb = PaletteColor(kBlue), kRedRgb = PaletteColor(kRed);
const QRgb kWhiteRgb = PaletteColor(kWhite), kGreenRgb = PaletteColor(kGreen);
const QPointF kO(400, 325);

// Angles in degrees as the figure uses them, in radians as they are drawn.
double Radians(double degrees) { return degrees * PI_APPROX / 180; }

struct Angles {
    double a = 220;
    int turnsA = 0;
    double b = 320;
    int turnsB = 0;
    double p = 110;
};

FigureAngles Of(const Angles& g) { return {g.p, g.a, g.b, g.turnsA, g.turnsB}; }

// A drag step to the figure: clear, place, readouts, pass.
void Show(Form& f, const Angles& g) {
    f.gamen.raster.Clear();
    PlaceFigure(f, Of(g));
}

QPointF PointP(const Form& f) { return {f.px, f.py}; }
QPointF TowardA(const Form& f, QPointF from) { return QPointF(f.ax, f.ay) - from; }
QPointF TowardB(const Form& f, QPointF from) { return QPointF(f.bx, f.by) - from; }

double Distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

// The sector of radius r at an apex, shrunk by its one-pixel white outline:
// half a pixel off each straight side.
double WedgeArea(double radians, double r) { return radians * r * r / 2 - r; }

// The painted pixels sorted by mark.
struct Marks {
    QList<QPoint> blue, band, redWedge;
    int others = 0;  // neither white, blue nor red
};

Marks Collect(const Form& f) {
    const QImage& image = ImageOf(f.gamen.raster);
    Marks m;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = row[x];
            if (c == kBlueRgb) {
                m.blue << QPoint(x, y);
            } else if (c == kRedRgb) {
                (Distance(QPointF(x, y), PointP(f)) <= 31 ? m.redWedge : m.band) << QPoint(x, y);
            } else if (c != kWhiteRgb) {
                ++m.others;
            }
        }
    }
    return m;
}

// Every pixel lies inside the sector, allowing one pixel, within the radii.
bool AllInSector(const QList<QPoint>& pixels, QPointF apex, QPointF a, QPointF b, double inner,
                 double outer, QString* why) {
    for (const QPoint& x : pixels) {
        const double off = DistanceOutside(apex, a, b, QPointF(x));
        const double r = Distance(QPointF(x), apex);
        if (off > 1.0 || r < inner || r > outer) {
            *why = QStringLiteral("pixel (%1, %2): %3 px outside, radius %4")
                       .arg(x.x())
                       .arg(x.y())
                       .arg(off)
                       .arg(r);
            return false;
        }
    }
    return true;
}

bool Near(double count, double expected, double tolerance) {
    return std::abs(count - expected) <= tolerance * expected;
}

}  // namespace

Q_DECLARE_METATYPE(Angles)

class AngleMarksTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void marksLieInTheirSectors_data();
    void marksLieInTheirSectors();
    void smallAnglesStayInside_data();
    void smallAnglesStayInside();
    void repaintWithoutClear();
    void fillPassesThroughItsOwnColour();
    void passRestoresDrawingState_data();
    void passRestoresDrawingState();
    void inscribedReadout();
    void bandSwitchClearsAndRepaints();
    void bandShowsJustInsideTheRing();
    void marksNeedNoWindow_data();
    void marksNeedNoWindow();

private:
    std::unique_ptr<Form1> window_;
    Form* f_ = nullptr;
};

void AngleMarksTest::initTestCase() {
    window_ = MakeWindow();
    f_ = &window_->form();
}

void AngleMarksTest::init() {
    Form& f = *f_;
    Widgets& w = window_->widgets();
    w.Check2[1]->setChecked(false);
    w.Check5->setChecked(false);
    f.gamen.raster.SetDrawWidth(1);
    Show(f, Angles{});
}

void AngleMarksTest::marksLieInTheirSectors_data() {
    QTest::addColumn<Angles>("angles");
    QTest::addColumn<bool>("band");
    QTest::addColumn<bool>("inscribed");
    QTest::newRow("initial") << Angles{} << false << true;
    QTest::newRow("initial-band") << Angles{} << true << true;
    QTest::newRow("p-on-arc") << Angles{220, 0, 320, 0, 270} << false << false;
    QTest::newRow("p-at-a") << Angles{220, 0, 320, 0, 220} << false << false;
    QTest::newRow("p-at-b") << Angles{220, 0, 320, 0, 320} << false << false;
    QTest::newRow("wrap-around") << Angles{300, 0, 40, 0, 110} << true << true;
    QTest::newRow("wrap-around-p-200") << Angles{300, 0, 40, 0, 200} << false << true;
    QTest::newRow("reflex-p-on-arc") << Angles{320, 0, 220, 0, 110} << false << false;
    QTest::newRow("winding-a") << Angles{300, -1, 340, 0, 110} << true << true;
    QTest::newRow("winding-b") << Angles{200, 0, 10, 1, 110} << true << true;
    QTest::newRow("wide-band") << Angles{30, 0, 340, 0, 5} << true << true;
    QTest::newRow("fractional") << Angles{12.25, 0, 98.5, 0, 233.75} << true << true;
}

void AngleMarksTest::marksLieInTheirSectors() {
    QFETCH(Angles, angles);
    QFETCH(bool, band);
    QFETCH(bool, inscribed);
    Form& f = *f_;
    Widgets& w = window_->widgets();
    w.Check5->setChecked(band);
    Show(f, angles);
    const Marks m = Collect(f);
    QCOMPARE(m.others, 0);

    // The counter-clockwise sector from A to B, the one the readout shows.
    const double span = std::fmod(angles.b - angles.a + 720, 360);
    QString why;
    QVERIFY2(AllInSector(m.blue, kO, TowardA(f, kO), TowardB(f, kO), 0, 30, &why), qPrintable(why));
    const double blueArea = WedgeArea(Radians(span), 29);
    QVERIFY2(Near(m.blue.size(), blueArea, 0.15),
             qPrintable(QStringLiteral("%1 blue, %2 expected").arg(m.blue.size()).arg(blueArea)));

    if (band) {
        QVERIFY2(AllInSector(m.band, kO, TowardA(f, kO), TowardB(f, kO), 252, 259, &why),
                 qPrintable(why));
        const double ring = Radians(span) * (258.5 * 258.5 - 252.5 * 252.5) / 2 - 6;
        QVERIFY2(Near(m.band.size(), ring, 0.15),
                 qPrintable(QStringLiteral("%1 band, %2 expected").arg(m.band.size()).arg(ring)));
    } else {
        QCOMPARE(m.band.size(), 0);
    }

    if (inscribed) {
        const QPointF p = PointP(f);
        QVERIFY2(AllInSector(m.redWedge, p, TowardA(f, p), TowardB(f, p), 0, 31, &why),
                 qPrintable(why));
        const double redArea = WedgeArea(Radians(span) / 2, 29);
        QVERIFY2(
            Near(m.redWedge.size(), redArea, 0.15),
            qPrintable(QStringLiteral("%1 red, %2 expected").arg(m.redWedge.size()).arg(redArea)));
    } else {
        QCOMPARE(m.redWedge.size(), 0);
    }
}

// At angles of a few degrees the start points lie next to the borders; no
// fill may spill into the neighbouring region (the mark may stay empty).
void AngleMarksTest::smallAnglesStayInside_data() {
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("span");
    for (double from : {0.0, 37.0, 90.0, 143.5, 222.0, 300.3}) {
        for (double span : {0.1, 0.5, 1.0, 2.0, 3.0, 4.0, 5.0})
            QTest::addRow("from-%g-span-%g", from, span) << from << span;
    }
}

void AngleMarksTest::smallAnglesStayInside() {
    QFETCH(double, from);
    QFETCH(double, span);
    Form& f = *f_;
    Widgets& w = window_->widgets();
    w.Check5->setChecked(true);
    // P opposite the arc, so the inscribed angle is half as small.
    Show(f, Angles{from, 0, from + span, 0, std::fmod(from + span / 2 + 180, 360)});
    const Marks m = Collect(f);
    QString why;
    QVERIFY2(AllInSector(m.blue, kO, TowardA(f, kO), TowardB(f, kO), 0, 30, &why), qPrintable(why));
    QVERIFY2(AllInSector(m.band, kO, TowardA(f, kO), TowardB(f, kO), 252, 259, &why),
             qPrintable(why));
    const QPointF p = PointP(f);
    QVERIFY2(AllInSector(m.redWedge, p, TowardA(f, p), TowardB(f, p), 0, 31, &why),
             qPrintable(why));
}

// With "nonClear" a step paints over the marks of the step before: its fills
// start on old marks of their border colour and paint nothing, so all that
// changes is where its white borders run.
void AngleMarksTest::repaintWithoutClear() {
    Form& f = *f_;
    Widgets& w = window_->widgets();
    w.Check5->setChecked(true);
    Show(f, Angles{});
    const QImage before = ImageOf(f.gamen.raster).copy();
    Raster expected(f.gamen.raster.Pixels());

    PlaceFigure(f, Of(Angles{220, 0, 330, 0, 110}));
    const QPoint fc = Q(CentralMarkOf(f).start), fi = Q(InscribedMarkOf(f).start);
    QCOMPARE(before.pixel(fc), kBlueRgb);
    QCOMPARE(before.pixel(fi), kRedRgb);

    // The white borders of the second pass, painted on the first picture.
    expected.Segment(400, 325, f.ax, f.ay, kWhiteRgb);
    expected.Segment(400, 325, f.bx, f.by, kWhiteRgb);
    expected.Circle(400, 325, 259, kWhiteRgb);
    expected.Circle(400, 325, 252, kWhiteRgb);
    expected.Circle(400, 325, 30, kWhiteRgb);
    expected.Circle(f.px, f.py, 30, kWhiteRgb);
    for (const QPointF q : {QPointF(f.ax, f.ay), QPointF(f.bx, f.by)}) {
        const double k = (q.x() - f.px) / (q.y() - f.py);
        expected.Segment(f.px - 100 * k, f.py - 100, f.px + 100 * k, f.py + 100, kWhiteRgb);
    }
    const QImage after = ImageOf(f.gamen.raster);
    QVERIFY(after == ImageOf(expected));
    // The sliver between the old and the new side stayed white.
    QCOMPARE(after.pixel(PointOf(PointAt(400, 325, 325, 20)).toPoint()), kWhiteRgb);

    // Moved far enough, the new wedge is filled and the old one stays.
    PlaceFigure(f, Of(Angles{330, 0, 350, 0, 110}));
    const QImage moved = ImageOf(f.gamen.raster);
    QCOMPARE(moved.pixel(PointOf(PointAt(400, 325, 340, 20)).toPoint()), kBlueRgb);
    QCOMPARE(moved.pixel(PointOf(PointAt(400, 325, 270, 20)).toPoint()), kBlueRgb);
    QCOMPARE(moved.pixel(PointOf(PointAt(400, 325, 340, 255)).toPoint()), kRedRgb);
}

// Only the border colour stops a fill: a red stroke across the sector does
// not keep the band fill from reaching the arc, and the white fill inside
// the band clears it where it crosses the sector.
void AngleMarksTest::fillPassesThroughItsOwnColour() {
    Form& f = *f_;
    Widgets& w = window_->widgets();
    w.Check5->setChecked(true);
    Raster& r = f.gamen.raster;
    r.Clear();
    r.SetDrawWidth(3);
    r.Circle(400, 325, 100, kRedRgb);
    PlaceFigure(f, Of(Angles{}));
    const QImage& image = ImageOf(r);
    QCOMPARE(image.pixel(QPoint(400, 325 + 255)), kRedRgb);    // the band, beyond the stroke
    QCOMPARE(image.pixel(QPoint(400, 325 + 100)), kWhiteRgb);  // the stroke inside the sector
    QCOMPARE(image.pixel(QPoint(400, 325 - 100)), kRedRgb);    // and outside it
    QCOMPARE(r.DrawWidth(), 3);
}

void AngleMarksTest::passRestoresDrawingState_data() {
    QTest::addColumn<double>("angleP");
    QTest::addColumn<QRgb>("fillColor");
    QTest::newRow("inscribed-painted") << 110.0 << kRedRgb;
    QTest::newRow("p-on-arc") << 270.0 << kBlueRgb;
}

// A pass paints one-pixel borders whatever the pen's width, and hands the
// width back; the fill style ends transparent.
void AngleMarksTest::passRestoresDrawingState() {
    QFETCH(double, angleP);
    Form& f = *f_;
    Widgets& w = window_->widgets();
    w.Check5->setChecked(true);
    Raster& r = f.gamen.raster;
    Show(f, Angles{220, 0, 320, 0, angleP});
    const QImage thin = ImageOf(r).copy();
    r.SetDrawWidth(5);
    Show(f, Angles{220, 0, 320, 0, angleP});
    QVERIFY(ImageOf(r) == thin);
    QCOMPARE(r.DrawWidth(), 5);
    QVERIFY(!r.FillSolid());
    QTEST(r.FillColor(), "fillColor");
}

void AngleMarksTest::inscribedReadout() {
    Form& f = *f_;
    Widgets& w = window_->widgets();
    // Placed by the figure's own steps, as a drag places it, the readouts
    // are those of the Form.
    const Control &number = f.Label5[1], &degrees = f.Label6[1];
    w.Check2[1]->setChecked(true);
    QVERIFY(number.Visible && degrees.Visible);

    Show(f, Angles{220, 0, 320, 0, 270});  // P on the arc
    QVERIFY(!number.Visible);
    QVERIFY(degrees.Visible);
    Show(f, Angles{});
    QVERIFY(number.Visible);

    // Switched on while P lies on the arc: the degree sign, not the number.
    w.Check2[1]->setChecked(false);
    QVERIFY(!number.Visible && !degrees.Visible);
    Show(f, Angles{220, 0, 320, 0, 270});
    w.Check2[1]->setChecked(true);
    QVERIFY(!number.Visible);
    QVERIFY(degrees.Visible);
    QCOMPARE(number.Caption, "50");
    Show(f, Angles{});
    QVERIFY(number.Visible);

    // With the box unchecked a passing test leaves the number as it was.
    w.Check2[1]->setChecked(false);
    Show(f, Angles{});
    QVERIFY(!number.Visible);
}

// Switching the band clears the area, strokes included, and repaints.
void AngleMarksTest::bandSwitchClearsAndRepaints() {
    Form& f = *f_;
    Widgets& w = window_->widgets();
    Raster& r = f.gamen.raster;
    for (const bool band : {true, false}) {
        r.Segment(20, 20, 120, 40, kGreenRgb);
        w.Check5->setChecked(band);
        const Marks m = Collect(f);
        QCOMPARE(m.others, 0);
        QCOMPARE(m.band.isEmpty(), !band);
        QVERIFY(!m.blue.isEmpty() && !m.redWedge.isEmpty());
    }
}

// The circle's 4 px outline is stroked on the circle of radius 260, so on
// the screen the band shows its red rows right inside the black ring. Rows
// are counted from O's pixel row, straight below O, where the band's sector
// lies in the start figure.
void AngleMarksTest::bandShowsJustInsideTheRing() {
    Widgets& w = window_->widgets();
    w.Check5->setChecked(true);
    const QImage shown = RenderGamen(*window_);
    QString column;
    for (int d = 250; d <= 264; ++d) {
        const QRgb c = shown.pixel(int(kO.x()), int(kO.y()) + d) | 0xff000000;
        column += c == kRedRgb ? u'r' : c == qRgb(0, 0, 0) ? u'k' : c == kWhiteRgb ? u'w' : u'?';
    }
    // 250 to 252 white (252 is the band's white inner border), the band's
    // red 253 to 257, the ring 258 to 261, white outside it.
    QCOMPARE(column, QStringLiteral("wwwrrrrrkkkkwww"));
    // Above O the ring lies as far out: the stroke is centred on the circle.
    QString above;
    for (int d = 256; d <= 263; ++d) {
        const QRgb c = shown.pixel(int(kO.x()), int(kO.y()) - d) | 0xff000000;
        above += c == qRgb(0, 0, 0) ? u'k' : c == kWhiteRgb ? u'w' : u'?';
    }
    QCOMPARE(above, QStringLiteral("wwwkkkkw"));
}

void AngleMarksTest::marksNeedNoWindow_data() {
    QTest::addColumn<Angles>("angles");
    QTest::addColumn<bool>("band");
    QTest::addColumn<bool>("inscribed");
    QTest::newRow("initial") << Angles{} << false << true;
    QTest::newRow("initial-band") << Angles{} << true << true;
    QTest::newRow("p-on-arc-band") << Angles{220, 0, 320, 0, 270} << true << false;
    QTest::newRow("winding-a-band") << Angles{300, -1, 340, 0, 110} << true << true;
}

// A bare Form, with no control and no drawing area, is placed, and its marks
// are painted into a raster of its own: they are those the window paints.
void AngleMarksTest::marksNeedNoWindow() {
    QFETCH(Angles, angles);
    QFETCH(bool, band);
    Form bare;
    bare.centerX = 400;
    bare.centerY = 325;
    bare.radius = 260;
    PlacePoints(bare, Of(angles));
    Form& f = *f_;
    Widgets& w = window_->widgets();
    Raster r(f.gamen.width, f.gamen.height);
    QTEST(PaintAngleMarks(r, bare, band), "inscribed");
    w.Check5->setChecked(band);
    Show(f, angles);
    QVERIFY(ImageOf(r) == ImageOf(f.gamen.raster));
    QVERIFY(HoldsOnlyMarks(r, f.gamen.width, f.gamen.height, bare, band));
}

QTEST_MAIN(AngleMarksTest)
#include "test_angle_marks.moc"
