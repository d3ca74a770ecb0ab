/*
 * Computes points on the circle from the Form's centre, radius and angles and writes them into
 * line ends and label corners. The chords are shared: PlaceP sets their first end, PlaceA and
 * PlaceB their second, so moving one point leaves the other end alone. After a change of centre or
 * radius, PlaceO, PlaceP, PlaceA and PlaceB must all run again.
 */
#include "Placement.h"

#include "Form.h"
#include "Geometry.h"

namespace {

void SetCorner(OverlayLabel& label, PointF anchor) {
    const PointF corner = LabelCorner(anchor);
    label.Left = float(corner.x());
    label.Top = float(corner.y());
}

// A or B: its angle and point, the radius from O and the chord from P that
// end there, and its label.
struct ArcEnd {
    // Pointers to members let one routine read and write the fields of either end.
    double FigureState::*angle;
    double FigureState::*x;
    double FigureState::*y;
    int radius, chord, label;  // elements of Line1, Line1 and Label2
};
constexpr ArcEnd kEndA{&FigureState::angleA, &FigureState::ax, &FigureState::ay, 0, 3, 1};
constexpr ArcEnd kEndB{&FigureState::angleB, &FigureState::bx, &FigureState::by, 1, 4, 2};

void PlaceArcEnd(Form& f, const ArcEnd& end) {
    const double angle = f.*end.angle;
    const PointF q = PointAt(f.centerX, f.centerY, angle, f.radius);
    // The point is kept in double for the marks; only the overlay lines get it rounded to float.
    f.*end.x = q.x();
    f.*end.y = q.y();
    for (int i : {end.radius, end.chord}) {
        f.Line1[i].X2 = float(q.x());
        f.Line1[i].Y2 = float(q.y());
    }
    SetCorner(f.Label2[end.label], PointAt(f.centerX, f.centerY, angle, f.radius + kLabelReachABC));
}

}  // namespace

void PlaceP(Form& f) {
    const PointF p = PointAt(f.centerX, f.centerY, f.angleP, f.radius);
    f.px = p.x();
    f.py = p.y();
    for (int i : {3, 4, 2}) {
        f.Line1[i].X1 = float(f.px);
        f.Line1[i].Y1 = float(f.py);
    }
    SetCorner(f.Label2[0], PointAt(f.centerX, f.centerY, f.angleP, f.radius + kLabelReachP));
    PlaceC(f);
}

void PlaceC(Form& f) {
    // The sum is not reduced: C follows P through every turn.
    const double angleC = f.angleP + 180;
    // With P at 110 degrees, C is placed at 290.
    const PointF c = PointAt(f.centerX, f.centerY, angleC, f.radius);
    f.Line1[2].X2 = float(c.x());
    f.Line1[2].Y2 = float(c.y());
    SetCorner(f.Label2[4], PointAt(f.centerX, f.centerY, angleC, f.radius + kLabelReachABC));
}

void PlaceA(Form& f) { PlaceArcEnd(f, kEndA); }

void PlaceB(Form& f) { PlaceArcEnd(f, kEndB); }

void PlaceO(Form& f) {
    for (int i : {0, 1}) {
        f.Line1[i].X1 = float(f.centerX);
        f.Line1[i].Y1 = float(f.centerY);
    }
    f.Label2[3].Left = float(f.centerX - 50);
    f.Label2[3].Top = float(f.centerY - 20);
    // The box around the circle: centre (400, 325) and radius 260 give top 65, left 140 and sides
    // of 520.
    f.Shape2.Top = f.centerY - f.radius;
    f.Shape2.Left = f.centerX - f.radius;
    f.Shape2.Width = 2 * f.radius;
    f.Shape2.Height = 2 * f.radius;
}
