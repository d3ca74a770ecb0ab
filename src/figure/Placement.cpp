/*
 * Turns the centre, radius and angles into overlay coordinates. The points P, A and B are also
 * stored in the form, where leaving a trace reads them. A line's two ends are set by different
 * functions, for example OA starts in PlaceO and ends in PlaceA, so a new centre or radius needs
 * PlaceP, PlaceA, PlaceB and PlaceO.
 */
#include "Placement.h"

#include "Form.h"
#include "Geometry.h"

namespace {

void SetCorner(OverlayLabel& label, QPointF anchor) {
    const QPointF corner = LabelCorner(anchor);
    label.Left = float(corner.x());
    label.Top = float(corner.y());
}

}  // namespace

void PlaceP(Form& f) {
    const QPointF p = PointAt(f.centerX, f.centerY, f.angleP, f.radius);
    f.px = p.x();
    f.py = p.y();
    // PA, PB and PC all start at P, so moving P leaves their far ends to the other functions.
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
    // P at 110 puts C at 290; P at 200 gives 380, the same direction as 20.
    const QPointF c = PointAt(f.centerX, f.centerY, angleC, f.radius);
    f.Line1[2].X2 = float(c.x());
    f.Line1[2].Y2 = float(c.y());
    SetCorner(f.Label2[4], PointAt(f.centerX, f.centerY, angleC, f.radius + kLabelReachABC));
}

void PlaceA(Form& f) {
    const QPointF a = PointAt(f.centerX, f.centerY, f.angleA, f.radius);
    f.ax = a.x();
    f.ay = a.y();
    for (int i : {0, 3}) {
        f.Line1[i].X2 = float(f.ax);
        f.Line1[i].Y2 = float(f.ay);
    }
    SetCorner(f.Label2[1], PointAt(f.centerX, f.centerY, f.angleA, f.radius + kLabelReachABC));
}

void PlaceB(Form& f) {
    const QPointF b = PointAt(f.centerX, f.centerY, f.angleB, f.radius);
    f.bx = b.x();
    f.by = b.y();
    for (int i : {1, 4}) {
        f.Line1[i].X2 = float(f.bx);
        f.Line1[i].Y2 = float(f.by);
    }
    SetCorner(f.Label2[2], PointAt(f.centerX, f.centerY, f.angleB, f.radius + kLabelReachABC));
}

void PlaceO(Form& f) {
    for (int i : {0, 1}) {
        f.Line1[i].X1 = float(f.centerX);
        f.Line1[i].Y1 = float(f.centerY);
    }
    f.Label2[3].Left = float(f.centerX - 50);
    f.Label2[3].Top = float(f.centerY - 20);
    // The circle is given by its bounding box: centre (400, 325) and radius 260 put the corner at
    // (140, 65) with sides of 520.
    f.Shape2.Top = f.centerY - f.radius;
    f.Shape2.Left = f.centerX - f.radius;
    f.Shape2.Width = 2 * f.radius;
    f.Shape2.Height = 2 * f.radius;
}
