#pragma once

#include <optional>

#include "Plain.h"

// The arithmetic of the angle marks, free of any window: directions, start
// points, the inscribed test, the borders through P, and the check that keeps
// each fill inside its own sector. Angles are degrees, counter-clockwise on
// screen; pixel coordinates have y downwards.

// The whole number nearest v, halves to the even neighbour.
int RoundHalfEven(double v);
Point RoundHalfEven(PointF p);

// d = (angleB + 360 turnsB) - (angleA + 360 turnsA), unrounded.
double CentralDifference(double angleA, int turnsA, double angleB, int turnsB);

// s: the counter-clockwise angle from A to B, d reduced into [0, 360). It is
// the sector the central readout shows, whatever the winding.
double CentralSpan(double d);

// The direction from O into the middle of that sector. For |d| < 360 this is
// angleA + d/2 (+ 180 when d < 0); a winding of a whole turn more (d >= 360)
// must not flip it into the other sector.
double CentralDirection(double angleA, double d);

// Whether P lies off the arc from A counter-clockwise to B (both ends count as
// on it), on the plain angles: only then is the inscribed angle marked.
bool InscribedTest(double angleA, double angleB, double angleP);

// The direction from P towards the middle of the arc AB that does not hold P.
// Meaningful only where InscribedTest holds.
double InscribedDirection(double angleA, double angleB, double angleP);

// A width-1 border painted between whole-pixel end points; the pixels between
// them are exactly those the raster paints for these arguments.
struct Border {
    Point from, to;
};

// The segment from O towards a point, ends rounded as the raster rounds them.
Border Radius(Point centre, PointF point);

// The line through P towards Q, cut 100 px above and below P:
// (px - 100 k, py - 100) to (px + 100 k, py + 100), k = (qx - px) / (qy - py).
// Where Q is (nearly) level with P that reaches far beyond the area or has no
// value; the line is then cut at 4096 px from P on either side instead, which
// still crosses the whole area. Empty when Q coincides with P or a value is
// not finite. P and Q are logical; the border is in the device pixels of a
// raster of that scale, the reach scaled with it.
std::optional<Border> LineThroughP(PointF p, PointF q, double scale = 1);

// The sector a fill is meant to paint: at `apex`, turning counter-clockwise
// on screen from direction `towardA` to direction `towardB`, bounded by the
// painted borders `sideA` and `sideB` and by the circle outline of whole-pixel
// `centre` and `radius`. The borders either end at the apex (the radii at O)
// or run on through it (the lines through P).
struct SectorRegion {
    PointF apex;
    PointF towardA, towardB;
    Border sideA, sideB;
    bool sidesAreLines = false;
    Point centre;
    int radius = 0;
};

// Which side of the painted `border` the pixel lies on, seen in the direction
// `normal`: +1 on the side `normal` points to, -1 on the other, 0 on the
// border itself or beyond its ends. A width-1 border holds one pixel in each
// column (mostly horizontal) or row (mostly vertical), and a 4-connected fill
// cannot pass it, so the pixels on one side of it in their column or row all
// belong to one region.
int SideOfBorder(const Border& border, PointF normal, Point pixel);

// Whether a fill from `start`, stopped by the borders, paints only inside the
// sector. At a narrow angle the rounded start can fall on a border or just
// across it, and the fill would then paint the neighbouring region.
// A sector under 90 degrees, and any sector between lines, is the pixels on
// the inner side of both borders: the start must lie strictly there, decided
// on the painted pixels. A wider sector between radii is judged on the
// geometry with a two-pixel margin, far more than any painted pixel lies from
// its segment. The start must also lie well inside the circle.
bool FillStaysInSector(const SectorRegion& region, Point start);

struct FigureState;

constexpr int kWedgeRadius = 30;              // circle outlines at O and at P
constexpr double kCentralStartOffset = 10;    // Fc from O along the central direction
constexpr double kInscribedStartOffset = 20;  // Fi from P along the inscribed direction
constexpr double kBandOuterInset = 1;         // band between radius - 8 and radius - 1
constexpr double kBandInnerInset = 8;

// The marks are painted into a raster of `scale` device pixels per logical
// pixel: their borders, circles and start points below are in its device
// pixels, and the check that keeps a fill in its sector works on them.

// The central marks of a figure: the wedge at O and the band.
struct CentralMark {
    double d = 0;          // the wound difference
    double span = 0;       // the counter-clockwise angle from A to B
    double direction = 0;  // into the middle of that sector
    Point start;           // where all central fills start: the device pixel of Fc
    Border sideA, sideB;   // O to A and O to B
    Point centre;          // O
    int wedgeRadius = 0, bandOuter = 0, bandInner = 0;  // the circles' radii
    bool fill = false;                                  // the start lies inside the sector
};
CentralMark CentralMarkOf(const FigureState& s, double scale = 1);

// The inscribed mark: the wedge at P, when the inscribed test passes.
struct InscribedMark {
    bool shown = false;
    double direction = 0;                // from P into the angle APB
    Point start;                         // the device pixel of Fi
    std::optional<Border> lineA, lineB;  // through P towards A and towards B
    Point centre;                        // P
    int radius = 0;                      // of the circle at P
    bool fill = false;                   // both lines exist and the start lies between them
};
InscribedMark InscribedMarkOf(const FigureState& s, double scale = 1);
