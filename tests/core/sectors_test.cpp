// The arithmetic of the angle marks: directions, start points, the inscribed
// test, the lines through P and the check that keeps a fill in its sector,
// the last against fills run on the raster.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "DeviceGrid.h"
#include "Distances.h"
#include "Geometry.h"
#include "Palette.h"
#include "Raster.h"
#include "Sectors.h"
#include "WindowState.h"

namespace {

const PointF kCentre(400, 325);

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
Raster FillBetween(const Border& a, const Border& b, Point centre, int radius, Point start,
                   double scale, int* painted) {
    Raster r(806, 630, scale);
    const Rgb border = PaletteColor(kBlue);
    r.LineBetween(a.from, a.to, border);
    r.LineBetween(b.from, b.to, border);
    r.CircleAround(centre, radius, border);
    r.SetFillSolid(true);
    r.SetFillColor(PaletteColor(kRed));
    *painted = r.FloodFillAt(start, border);
    return r;
}

// The largest distance of a filled pixel outside the sector, in device
// pixels. The circle outline lies wholly inside the raster, so nothing beyond
// it can be filled.
double WorstOutside(const PixelBuffer& image, PointF apex, PointF a, PointF b, double scale) {
    const int reach = int(std::ceil(34 * scale));
    // Rounded as Qt rounds a point to whole pixels.
    const Point at(int(std::round(apex.x())), int(std::round(apex.y())));
    const Rect box =
        Rect(at.x() - reach, at.y() - reach, 2 * reach + 1, 2 * reach + 1) & image.rect();
    double worst = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const Rgb* row = image.Row(y);
        for (int x = box.left(); x <= box.right(); ++x) {
            if (row[x] == PaletteColor(kRed))
                worst = std::max(worst, DistanceOutside(apex, a, b, PointF(x, y)));
        }
    }
    return worst;
}

// Whether the fill from the start, run regardless, paints something and
// nothing more than a device pixel outside the sector at `apex` (logical).
bool FillWouldStayInside(const Border& a, const Border& b, PointF apex, Point centre, int radius,
                         Point start, const WindowState& s, double scale) {
    int painted = 0;
    const Raster r = FillBetween(a, b, centre, radius, start, scale, &painted);
    const PointF at = ToDevice(apex, scale);
    const PointF towardA = ToDevice(PointF(s.ax, s.ay), scale) - at;
    const PointF towardB = ToDevice(PointF(s.bx, s.by), scale) - at;
    return painted > 0 && WorstOutside(r.Pixels(), at, towardA, towardB, scale) <= 1.0;
}

// The check at P lets through exactly the starts whose fill stays inside.
void CheckInscribedFill(const WindowState& s, const std::string& where, double scale) {
    const InscribedMark m = InscribedMarkOf(s, scale);
    ASSERT_TRUE(m.shown && m.lineA && m.lineB) << where;
    const bool inside = FillWouldStayInside(*m.lineA, *m.lineB, {s.px, s.py}, m.centre, m.radius,
                                            m.start, s, scale);
    EXPECT_EQ(m.fill, inside) << where;
}

// The ratios of the screens the marks are checked at: plain, and the two
// finer rasters of common desktop scales.
const double kScales[] = {1, 1.5, 2};

// The angle at which a point on the circle lies level with P at angleP: the
// conversion uses 3.14, so it is not simply 180 - angleP.
double LevelWith(double angleP) { return 180 * std::numbers::pi / PI_APPROX - angleP; }

}  // namespace

TEST(Sectors, RoundHalfEven) {
    const struct {
        double value;
        int rounded;
    } cases[] = {{0.5, 0},       {1.5, 2},     {2.5, 2},     {-0.5, 0},
                 {-1.5, -2},     {334.5, 334}, {335.5, 336}, {0.49999999, 0},
                 {2.5000001, 3}, {-2.6, -3},   {7.0, 7}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(Sectors, CentralMark) {
    const struct {
        const char* name;
        double angleA;
        int turnsA;
        double angleB;
        int turnsB;
        double d, span, direction;
        Point start;
    } cases[] = {
        {"initial", 220, 0, 320, 0, 100, 100, 270, {400, 335}},
        {"wrap-around", 300, 0, 40, 0, -260, 100, 350, {410, 327}},
        {"reflex-pointing-up", 320, 0, 220, 0, -100, 260, 450, {400, 315}},
        // A whole turn more than the readout: the sector the readout shows.
        {"winding-A", 300, -1, 340, 0, 400, 40, 320, {408, 331}},
        {"winding-B", 200, 0, 10, 1, 170, 170, 285, {403, 335}},
        {"winding-both", 350, -1, 10, 1, 380, 20, 360, {410, 325}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CentralMark m = CentralMarkOf(Figure(c.angleA, c.turnsA, c.angleB, c.turnsB, 110));
        EXPECT_DOUBLE_EQ(m.d, c.d);
        EXPECT_DOUBLE_EQ(m.span, c.span);
        EXPECT_DOUBLE_EQ(m.direction, c.direction);
        EXPECT_EQ(m.start, c.start);
        // The direction halves the counter-clockwise sector from A to B.
        EXPECT_DOUBLE_EQ(std::fmod(m.direction - c.angleA + 720, 360.0), c.span / 2);
        EXPECT_EQ(m.sideA.from, Point(400, 325));
        EXPECT_EQ(m.sideB.to, RoundHalfEven(PointAt(400, 325, c.angleB, 260)));
        EXPECT_TRUE(m.fill);
    }
}

TEST(Sectors, InscribedMark) {
    const struct {
        const char* name;
        double angleA, angleB, angleP;
        bool shown;
        double direction;
        Point start;
    } cases[] = {
        {"initial", 220, 320, 110, true, 280, {315, 100}},
        {"p-on-arc", 220, 320, 270, false, 0, {}},
        {"p-at-a", 220, 320, 220, false, 0, {}},
        {"p-at-b", 220, 320, 320, false, 0, {}},
        {"wrap-p-110", 300, 40, 110, true, 320, {327, 93}},
        {"wrap-p-200", 300, 40, 200, true, 365, {175, 412}},
        {"reflex-p-on-arc", 320, 220, 110, false, 0, {}},
        {"winding-figure", 300, 340, 110, true, 305, {323, 97}},
        {"a-equals-b", 100, 100, 50, false, 0, {}},
        {"p-at-zero", 10, 20, 0, true, 97.5,
         RoundHalfEven(PointAt(400, 325, 0, 260) + PointAt(0, 0, 97.5, 20))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InscribedTest(c.angleA, c.angleB, c.angleP), c.shown);
        const InscribedMark m = InscribedMarkOf(Figure(c.angleA, 0, c.angleB, 0, c.angleP));
        EXPECT_EQ(m.shown, c.shown);
        if (!c.shown) continue;
        EXPECT_DOUBLE_EQ(m.direction, c.direction);
        EXPECT_EQ(m.start, c.start);
        EXPECT_TRUE(m.lineA && m.lineB);
        EXPECT_TRUE(m.fill);
    }
}

TEST(Sectors, LineThroughP) {
    const struct {
        const char* name;
        PointF p, q;
    } cases[] = {
        {"steep", {311.3125986946556, 80.59348443688165}, {200.4957, 491.7372}},
        {"shallow", {311.31, 80.59}, {598.7, 120.25}},
        {"vertical", {400.0, 65.0}, {400.0, 585.0}},
        {"level", {311.31, 80.59}, {488.3, 80.59}},
        {"level-leftwards", {488.3, 80.59}, {311.31, 80.59}},
        {"nearly-level", {311.31, 80.59}, {488.3, 80.59 + 1e-9}},
        {"level-beyond-cut", {311.31, 300.0}, {650.0, 305.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PointF p = c.p, q = c.q;
        const std::optional<Border> line = LineThroughP(p, q);
        ASSERT_TRUE(line);
        const PointF a(line->from), b(line->to), d = q - p;
        // Through P, along PQ, and beyond the circle of radius 30 on both sides.
        const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
        const double offP =
            std::abs((b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x())) / len;
        EXPECT_LT(offP, 1.0);
        const double cross = (b.x() - a.x()) * d.y() - (b.y() - a.y()) * d.x();
        EXPECT_LT(std::abs(cross) / (len * std::hypot(d.x(), d.y())), 0.01);
        EXPECT_GT(std::hypot(a.x() - p.x(), a.y() - p.y()), 30);
        EXPECT_GT(std::hypot(b.x() - p.x(), b.y() - p.y()), 30);
        EXPECT_LT(PointF::DotProduct(a - p, b - p), 0);
        if (std::abs(d.y()) * 40 >= std::hypot(d.x(), d.y())) {
            // Cut 100 px above and below P, as long as that stays near the area.
            const double k = d.x() / d.y();
            EXPECT_EQ(line->from, RoundHalfEven(PointF(p.x() - 100 * k, p.y() - 100)));
            EXPECT_EQ(line->to, RoundHalfEven(PointF(p.x() + 100 * k, p.y() + 100)));
        } else {
            // Otherwise it still crosses the whole area.
            EXPECT_GT(std::min(std::hypot(a.x() - p.x(), a.y() - p.y()),
                               std::hypot(b.x() - p.x(), b.y() - p.y())),
                      1100);
        }
    }
}

TEST(Sectors, SideOfBorder) {
    const PointF up(0, -1), left(-1, 0);
    const struct {
        const char* name;
        Point from, to;
        PointF normal;
        Point pixel;
        int side;
    } cases[] = {
        {"level-above", {0, 0}, {10, 0}, up, {5, -1}, 1},
        {"level-below", {0, 0}, {10, 0}, up, {5, 1}, -1},
        {"level-on", {0, 0}, {10, 0}, up, {5, 0}, 0},
        {"level-beyond-end", {0, 0}, {10, 0}, up, {12, -3}, 0},
        // (0,0)-(10,3): columns 0-1 row 0, 2-4 row 1, 5-8 row 2 (4.5 rounds up).
        {"shallow-on-step", {0, 0}, {10, 3}, up, {5, 2}, 0},
        {"shallow-above-step", {0, 0}, {10, 3}, up, {5, 1}, 1},
        {"shallow-reversed", {10, 3}, {0, 0}, up, {5, 1}, 1},
        {"steep-left", {0, 0}, {2, 10}, left, {0, 5}, 1},
        {"steep-on", {0, 0}, {2, 10}, left, {1, 5}, 0},
        {"steep-right", {0, 0}, {2, 10}, left, {2, 5}, -1},
        {"single-pixel", {3, 3}, {3, 3}, up, {3, 2}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SideOfBorder({c.from, c.to}, c.normal, c.pixel), c.side) << c.name;
}

// At O the check lets through exactly the starts whose fill paints inside
// the sector: none that spills, none that would have been right. Ordinary
// angles are never left empty.
TEST(Sectors, CentralFillStaysInside) {
    std::vector<double> spans;
    for (int tenth = 1; tenth <= 200; ++tenth) spans.push_back(tenth / 10.0);
    for (double s : {45.0, 89.0, 90.0, 91.0, 179.0, 181.0, 300.0, 359.5, 359.99})
        spans.push_back(s);
    for (double scale : kScales) {
        for (double angleA :
             {0.0, 17.3, 45.0, 58.4, 90.7, 131.4, 146.0, 180.0, 211.7, 271.0, 316.6}) {
            // Wound a turn further, the sector is the same; at scale 1 as
            // always, on finer rasters the winding too.
            const std::vector<int> windings =
                scale == 1 ? std::vector<int>{0} : std::vector<int>{0, -1};
            for (int turnsA : windings) {
                for (double span : spans) {
                    const WindowState s = Figure(angleA, turnsA, angleA + span, 0, 0);
                    const CentralMark m = CentralMarkOf(s, scale);
                    const std::string where =
                        "from " + std::to_string(angleA) + " span " + std::to_string(span) +
                        " turns " + std::to_string(turnsA) + " at " + std::to_string(scale);
                    if (span >= 16) {
                        EXPECT_TRUE(m.fill) << where;
                    }
                    EXPECT_EQ(m.fill, FillWouldStayInside(m.sideA, m.sideB, kCentre, m.centre,
                                                          m.wedgeRadius, m.start, s, scale))
                        << where;
                }
            }
        }
    }
}

// The same at P, between the lines through P.
TEST(Sectors, InscribedFillStaysInside) {
    std::vector<double> inscribed;
    for (int twentieth = 1; twentieth <= 260; ++twentieth) inscribed.push_back(twentieth / 20.0);
    for (double h : {20.0, 60.0, 120.0, 179.0}) inscribed.push_back(h);
    for (double scale : kScales) {
        for (double angleP : {0.0, 33.3, 90.0, 110.0, 150.5, 180.25, 201.0, 260.0, 323.5}) {
            for (double half : inscribed) {
                // A and B on the arc opposite P, the inscribed angle `half`.
                const double angleA = angleP + 180 - half, angleB = angleP + 180 + half;
                const WindowState s =
                    Figure(std::fmod(angleA, 360), 0, std::fmod(angleB, 360), 0, angleP);
                const std::string where = "p " + std::to_string(angleP) + " inscribed " +
                                          std::to_string(half) + " at " + std::to_string(scale);
                if (half >= 8) {
                    EXPECT_TRUE(InscribedMarkOf(s, scale).fill) << where;
                }
                CheckInscribedFill(s, where, scale);
            }
        }
    }
}

// Where A or B lies level with P the line through it has no 100 px cut.
TEST(Sectors, LevelLinesStayInside) {
    const double l = LevelWith(110);
    const struct {
        const char* name;
        double angleA, angleB;
        char level;     // which point is made exactly level with P
        double offset;  // its height above P after that
    } cases[] = {
        {"a-level-narrow", l, 72, 'a', 0},
        {"a-level-15", l, 100, 'a', 0},
        {"a-level-19", l, 109, 'a', 0},
        {"a-nearly-level", l, 100, 'a', 1e-9},
        {"a-nearly-level-below", l, 100, 'a', -1e-12},
        {"b-level-40", 30, l, 'b', 0},
        {"b-level-narrow", 69, l, 'b', 0},
        {"b-nearly-level", 30, l, 'b', 1e-7},
    };
    for (double scale : kScales) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(scale));
            WindowState s = Figure(c.angleA, 0, c.angleB, 0, 110);
            (c.level == 'a' ? s.ay : s.by) = s.py - c.offset;
            CheckInscribedFill(s, c.name, scale);
            // Wide enough to be painted.
            if (std::abs(c.angleB - c.angleA) > 10) {
                EXPECT_TRUE(InscribedMarkOf(s, scale).fill);
            }
        }
    }
}
