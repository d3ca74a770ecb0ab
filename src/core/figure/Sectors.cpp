#include "Sectors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "DeviceGrid.h"
#include "Geometry.h"
#include "LineRaster.h"
#include "PortableMath.h"
#include "WindowState.h"

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// The lines through P reach this far above and below P.
constexpr double kChordReach = 100;
// Beyond this half-length a line through P is cut here instead: from P inside
// the area it still crosses the whole area, and the end points stay small
// enough to keep P exact in them.
constexpr double kLongestHalfLine = 4096;

// Margin of the geometric test: a painted pixel lies at most half a pixel
// from the segment between its whole-pixel ends.
constexpr double kBorderMargin = 2;

// The angle, counter-clockwise on screen (y downwards), from u to v, in
// [0, 2 pi).
double TurnBetween(PointF u, PointF v) {
    const double cross = u.y() * v.x() - u.x() * v.y();
    const double dot = u.x() * v.x() + u.y() * v.y();
    const double a = PortableAtan2(cross, dot);
    return a < 0 ? a + kTurn : a;
}

double DistanceToSegment(PointF p, const Border& b) {
    const PointF a(b.from), d = PointF(b.to) - a, v = p - a;
    const double len2 = PointF::DotProduct(d, d);
    const double t = len2 > 0 ? std::clamp(PointF::DotProduct(v, d) / len2, 0.0, 1.0) : 0.0;
    const PointF off = v - t * d;
    return PortableHypot(off.x(), off.y());
}

bool IsZero(PointF v) { return v.x() == 0 && v.y() == 0; }

}  // namespace

int RoundHalfEven(double v) {
    // Far beyond any pixel the area can hold; keeps the conversion defined.
    constexpr double kLimit = 1 << 30;
    if (!(std::abs(v) < kLimit)) return v > 0 ? int(kLimit) : -int(kLimit);
    const double f = std::floor(v);
    const double rest = v - f;  // exact
    const bool up = rest > 0.5 || (rest == 0.5 && std::fmod(f, 2.0) != 0);
    return static_cast<int>(up ? f + 1 : f);
}

Point RoundHalfEven(PointF p) { return {RoundHalfEven(p.x()), RoundHalfEven(p.y())}; }

double CentralDifference(double angleA, int turnsA, double angleB, int turnsB) {
    return (angleB + 360.0 * turnsB) - (angleA + 360.0 * turnsA);
}

double CentralSpan(double d) {
    double s = std::fmod(d, 360.0);
    if (s < 0) s += 360.0;
    // A difference just below a whole turn can round up to 360 itself.
    return s < 360.0 ? s : std::nextafter(360.0, 0.0);
}

double CentralDirection(double angleA, double d) {
    if (d >= 0 && d < 360) return angleA + d / 2;
    if (d < 0 && d >= -360) return angleA + d / 2 + 180;
    return angleA + CentralSpan(d) / 2;
}

bool InscribedTest(double angleA, double angleB, double angleP) {
    return (angleA < angleB &&
            ((0 <= angleP && angleP < angleA) || (angleB < angleP && angleP < 360))) ||
           (angleA > angleB && angleB < angleP && angleP < angleA);
}

double InscribedDirection(double angleA, double angleB, double angleP) {
    const double quarter = (angleA + angleB) / 4;
    if (angleA < angleB) {
        return angleP < angleA ? angleP / 2 + 90 + quarter : angleP / 2 - 90 + quarter;
    }
    return angleP / 2 + 180 + quarter;
}

Border Radius(Point centre, PointF point) { return {centre, RoundHalfEven(point)}; }

std::optional<Border> LineThroughP(PointF p, PointF q, double scale) {
    p = ToDevice(p, scale);
    q = ToDevice(q, scale);
    const double dx = q.x() - p.x(), dy = q.y() - p.y();
    const double length = PortableHypot(dx, dy);
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !std::isfinite(length) || length == 0) {
        return std::nullopt;
    }
    const double reach = kChordReach * scale, longest = kLongestHalfLine * scale;
    // The cut at 100 px above and below P lies 100 length / |dy| from P.
    if (std::abs(dy) * longest >= reach * length) {
        const double k = dx / dy;
        return Border{RoundHalfEven(PointF(p.x() - reach * k, p.y() - reach)),
                      RoundHalfEven(PointF(p.x() + reach * k, p.y() + reach))};
    }
    const double ux = dx / length * longest, uy = dy / length * longest;
    return Border{RoundHalfEven(PointF(p.x() - ux, p.y() - uy)),
                  RoundHalfEven(PointF(p.x() + ux, p.y() + uy))};
}

int SideOfBorder(const Border& border, PointF normal, Point pixel) {
    const Point a = border.from, b = border.to;
    if (a == b) return 0;
    const int dx = std::abs(b.x() - a.x()), dy = std::abs(b.y() - a.y());
    // The same choice of major axis as the line walk.
    const bool xMajor = dx >= dy;
    const Rect slice = xMajor ? Rect(pixel.x(), std::min(a.y(), b.y()), 1, dy + 1)
                              : Rect(std::min(a.x(), b.x()), pixel.y(), dx + 1, 1);
    const LineWalk walk = ClippedLineWalk(a, b, slice);
    if (walk.count == 0) return 0;
    const int offset = xMajor ? pixel.y() - walk.y : pixel.x() - walk.x;
    const double towards = xMajor ? normal.y() : normal.x();
    if (offset == 0 || towards == 0) return 0;
    return (offset > 0) == (towards > 0) ? 1 : -1;
}

bool FillStaysInSector(const SectorRegion& region, Point start) {
    const Point fromCentre = start - region.centre;
    if (PortableHypot(fromCentre.x(), fromCentre.y()) > region.radius - kBorderMargin) return false;
    const PointF a = region.towardA, b = region.towardB;
    if (IsZero(a) || IsZero(b)) return false;
    const double span = TurnBetween(a, b);
    if (!region.sidesAreLines && span >= kTurn / 4) {
        const PointF v = PointF(start) - region.apex;
        return !IsZero(v) && TurnBetween(a, v) < span &&
               DistanceToSegment(start, region.sideA) >= kBorderMargin &&
               DistanceToSegment(start, region.sideB) >= kBorderMargin;
    }
    if (span >= kTurn / 2) return false;
    // Inside is counter-clockwise of A and clockwise of B.
    const PointF normalA(a.y(), -a.x()), normalB(-b.y(), b.x());
    return SideOfBorder(region.sideA, normalA, start) > 0 &&
           SideOfBorder(region.sideB, normalB, start) > 0;
}

CentralMark CentralMarkOf(const FigureState& s, double scale) {
    CentralMark m;
    const Point o(s.centerX, s.centerY);
    m.d = CentralDifference(s.angleA, s.turnsA, s.angleB, s.turnsB);
    m.span = CentralSpan(m.d);
    m.direction = CentralDirection(s.angleA, m.d);
    const Point start = RoundHalfEven((PointAt(o.x(), o.y(), m.direction, kCentralStartOffset)));
    m.start = DevicePixel(start, scale);
    const PointF a(s.ax, s.ay), b(s.bx, s.by);
    m.centre = DevicePixel(o, scale);
    m.sideA = Radius(m.centre, ToDevice(a, scale));
    m.sideB = Radius(m.centre, ToDevice(b, scale));
    m.wedgeRadius = DeviceLength(kWedgeRadius, scale);
    m.bandOuter = DeviceLength(s.radius - kBandOuterInset, scale);
    m.bandInner = DeviceLength(s.radius - kBandInnerInset, scale);
    SectorRegion region;
    region.apex = ToDevice(PointF(o), scale);
    region.towardA = ToDevice(a, scale) - region.apex;
    region.towardB = ToDevice(b, scale) - region.apex;
    region.sideA = m.sideA;
    region.sideB = m.sideB;
    region.centre = m.centre;
    // The band's circles lie further out, so the wedge's circle decides for all.
    region.radius = m.wedgeRadius;
    m.fill = m.span > 0 && FillStaysInSector(region, m.start);
    return m;
}

InscribedMark InscribedMarkOf(const FigureState& s, double scale) {
    InscribedMark m;
    m.shown = InscribedTest(s.angleA, s.angleB, s.angleP);
    if (!m.shown) return m;
    m.direction = InscribedDirection(s.angleA, s.angleB, s.angleP);
    const PointF p(s.px, s.py), a(s.ax, s.ay), b(s.bx, s.by);
    const Point start = RoundHalfEven((PointAt(p.x(), p.y(), m.direction, kInscribedStartOffset)));
    m.start = DevicePixel(start, scale);
    m.centre = DevicePixel(p, scale);
    m.radius = DeviceLength(kWedgeRadius, scale);
    m.lineA = LineThroughP(p, a, scale);
    m.lineB = LineThroughP(p, b, scale);
    if (!m.lineA || !m.lineB) return m;
    SectorRegion region;
    region.apex = ToDevice(p, scale);
    region.towardA = ToDevice(a, scale) - region.apex;
    region.towardB = ToDevice(b, scale) - region.apex;
    region.sideA = *m.lineA;
    region.sideB = *m.lineB;
    region.sidesAreLines = true;
    region.centre = m.centre;
    region.radius = m.radius;
    m.fill = FillStaysInSector(region, m.start);
    return m;
}
