/*
 * Turns pointer positions into angles around the centre and applies them to the figure. A press
 * stores the picked point in dragTarget, each move passes its direction to MovePointTo, and
 * EndDrag sets the target back to 0. MovePointTo also takes angles from other callers, and it
 * works out the winding counters before the new angles are placed.
 */
#include "Dragging.h"

#include <cmath>

#include "FigureSteps.h"
#include "Form.h"
#include "PortableMath.h"

double PointerAngle(int centerX, int centerY, double x, double y) {
    const double cx = centerX, cy = centerY;
    if (x == cx) return y > cy ? 270 : 90;  // O itself counts as straight up
    if (y == cy && x > cx) return 0;
    const double t = (cy - y) / (x - cx);
    const double degrees = PortableAtan(t) * 180 / PI_APPROX;
    // Left of the centre the arctangent is half a turn off. With the centre at (100, 100) and the
    // pointer at (50, 150), t is 1, so about 45 becomes about 225, down and to the left.
    if (x < cx) return degrees + 180;
    if (y < cy) return degrees;
    // Just below the positive x axis the sum can round up to 360; keep the
    // direction just short of a full turn.
    const double below = degrees + 360;
    return below < 360 ? below : std::nextafter(360.0, 0.0);
}

bool InGrabZone(double x, double y, double pointX, double pointY) {
    return std::abs(x - pointX) <= kGrabReach && std::abs(y - pointY) <= kGrabReach;
}

std::int16_t PickTarget(double x, double y, double px, double py, double ax, double ay, double bx,
                        double by) {
    std::int16_t target = 0;
    if (InGrabZone(x, y, px, py)) target = 1;
    if (InGrabZone(x, y, ax, ay)) target = 2;
    if (InGrabZone(x, y, bx, by)) target = 3;
    return target;
}

int RuleA1(int turnsA, double before, double after) {
    return turnsA == 0 && before < 45 && after > 315 ? -1 : turnsA;
}
int RuleA2(int turnsA, double angleA, double angleB) {
    return turnsA == -1 && angleA < angleB ? 0 : turnsA;
}
int RuleB1(int turnsB, double before, double after) {
    return before < 45 && after > 315 ? 0 : turnsB;
}
int RuleB2(int turnsB, double before, double after) {
    return before > 315 && after < 45 ? 1 : turnsB;
}
int RuleB3(int turnsB, double angleB, double angleA) {
    return turnsB == 1 && angleB > angleA ? 0 : turnsB;
}

// RuleA2 must see the counter RuleA1 has just set. With B at 90, A going from 3 to 357 gives -1
// and keeps it, since 357 is not below 90; further clockwise, at 80, it returns to 0.
int WindA(int turnsA, double before, double after, double angleB) {
    return RuleA2(RuleA1(turnsA, before, after), after, angleB);
}
int WindB(int turnsB, double before, double after, double angleA) {
    return RuleB3(RuleB2(RuleB1(turnsB, before, after), before, after), after, angleA);
}

double AngleOfPoint(const FigureState& s, std::int16_t point) {
    return point == 2 ? s.angleA : point == 3 ? s.angleB : s.angleP;
}

void PickDragTarget(Form& f, float x, float y) {
    f.dragTarget = PickTarget(x, y, f.px, f.py, f.ax, f.ay, f.bx, f.by);
}

void DragTo(Form& f, float x, float y) {
    if (f.dragTarget < 1 || f.dragTarget > 3) return;
    MovePointTo(f, f.dragTarget, PointerAngle(f.centerX, f.centerY, x, y));
}

void MovePointTo(Form& f, std::int16_t point, double theta) {
    FigureAngles next = AnglesOf(f);
    switch (point) {
        case 1:
            next.angleP = theta;
            break;
        case 2:
            next.turnsA = WindA(f.turnsA, f.angleA, theta, f.angleB);
            next.angleA = theta;
            break;
        case 3:
            next.turnsB = WindB(f.turnsB, f.angleB, theta, f.angleA);
            next.angleB = theta;
            break;
        default:
            return;
    }
    // Clearing comes first, since placing the figure paints the marks again.
    if (f.Check3.Value == 0) f.gamen.Clear();
    PlaceFigure(f, next);
}

void EndDrag(Form& f) { f.dragTarget = 0; }
