#pragma once

#include <cstdint>

struct FigureState;
struct Form;

// Dragging P, A and B around the circle. Only the pointer's direction seen
// from O counts, never its distance, so a dragged point never leaves the
// circle.

// Direction of (x, y) seen from (centerX, centerY) in degrees, counter-
// clockwise on screen, in [0, 360). The vertical and the horizontal through
// the centre are told apart before any division; converts with PI_APPROX,
// so a quarter turn measures a little more than 90 degrees.
double PointerAngle(int centerX, int centerY, double x, double y);

// The square grab zone around a point, 50 px each way, bounds included.
bool InGrabZone(double x, double y, double pointX, double pointY);
constexpr double kGrabReach = 50;

// The point a press at (x, y) picks: 0 none, 1 P, 2 A, 3 B. Every zone is
// tested and a later hit wins, so B wins over A and A over P.
std::int16_t PickTarget(double x, double y, double px, double py, double ax, double ay, double bx,
                        double by);

// Winding rules; each returns the new counter. `before` is the dragged
// point's angle before the move, `after` the new pointer angle.
int RuleA1(int turnsA, double before, double after);   // A clockwise over 0 degrees
int RuleA2(int turnsA, double angleA, double angleB);  // A below B again
int RuleB1(int turnsB, double before, double after);   // B clockwise back over 0 degrees
int RuleB2(int turnsB, double before, double after);   // B counter-clockwise over 0 degrees
int RuleB3(int turnsB, double angleB, double angleA);  // B above A again

// The counter after one move of A (or B) from `before` to `after`, with the
// other point where it stands: the rules in the order they apply.
int WindA(int turnsA, double before, double after, double angleB);
int WindB(int turnsB, double before, double after, double angleA);

// The angle of point 1 P, 2 A or 3 B; of P for any other number.
double AngleOfPoint(const FigureState& s, std::int16_t point);

// Sets dragTarget from a press at (x, y).
void PickDragTarget(Form& f, float x, float y);
// Moves the picked point, if any, to the pointer's direction, then clears
// (unless "nonClear" is checked), refreshes the readouts and repaints the
// marks. With nothing picked it changes nothing.
void DragTo(Form& f, float x, float y);
// One step of a drag: point 1 P, 2 A or 3 B goes from its angle to `theta`
// (in [0, 360)) under the winding rules, is placed, and the readouts and the
// marks follow as above. The pointer and the keyboard both move points
// through it. Any other point changes nothing.
void MovePointTo(Form& f, std::int16_t point, double theta);
void EndDrag(Form& f);
