/*
 * Checks a form's state against a table of named rules and returns the names of those that fail.
 * Each rule is a predicate over the form and a context, which supplies what the form is compared
 * with from outside: the expected raster size and whether a button is down. The rules change
 * nothing and do not depend on one another, so their order only sets the order of the report. To
 * add one, add a row to the table; the count follows from its size.
 */
#include "Invariants.h"

#include <cmath>
#include <iterator>

#include "AngleReadouts.h"
#include "Form.h"
#include "Geometry.h"
#include "Layout.h"

namespace {

// holds returns true when the rule is kept. The lambdas in the table capture nothing, which is
// what lets them convert to this plain function pointer.
struct Rule {
    const char* name;
    bool (*holds)(const Form&, const InvariantContext&);
};

// Tests the distance from the centre without PointAt, then the exact place for the angle. A NaN
// coordinate fails, because comparisons with NaN are false.
bool OnCircle(const Form& f, double x, double y, double angle) {
    const PointF at = PointAt(f.centerX, f.centerY, angle, f.radius);
    return std::abs(std::hypot(x - f.centerX, y - f.centerY) - f.radius) < 1e-6 &&
           std::abs(at.x() - x) < 1e-6 && std::abs(at.y() - y) < 1e-6;
}

// 0 is allowed and 360 is not, so each direction has a single value.
bool AngleOk(double a) { return std::isfinite(a) && a >= 0 && a < 360; }

bool TraceShown(const Form& f, int n) {
    return f.Line5[2 * n].X1 < 1000 && f.Line5[2 * n + 1].X1 < 1000 && f.Label3[n].Left < 1000 &&
           f.Label3[n + 5].Left < 1000;
}

// Lines must sit exactly at the parking value, while labels may also lie beyond theirs.
bool TraceParked(const Form& f, int n) {
    for (int i : {2 * n, 2 * n + 1})
        if (f.Line5[i].X1 != kParkTraceLines || f.Line5[i].X2 != kParkTraceLines) return false;
    return f.Label3[n].Left >= kParkTraceLabels && f.Label3[n + 5].Left >= kParkTraceLabels;
}

const Rule kRules[] = {
    {"memo and line mode never both on",
     [](const Form& f, const InvariantContext&) { return !(f.memoMode == 1 && f.lineMode == 1); }},
    {"flags are 0 or 1",
     [](const Form& f, const InvariantContext&) {
         for (int flag : {f.memoMode, f.lineMode, f.penDown, f.lineDragging, f.gridShown})
             if (flag != 0 && flag != 1) return false;
         return true;
     }},
    {"traceCount in 0..5, first slots shown, rest parked",
     [](const Form& f, const InvariantContext&) {
         if (f.traceCount < 0 || f.traceCount > 5) return false;
         for (int n = 0; n < 5; ++n)
             if (n < f.traceCount ? !TraceShown(f, n) : !TraceParked(f, n)) return false;
         return true;
     }},
    {"lineSlot in 0..5",
     [](const Form& f, const InvariantContext&) { return f.lineSlot >= 0 && f.lineSlot <= 5; }},
    {"winding counters in range",
     [](const Form& f, const InvariantContext&) {
         return (f.turnsA == -1 || f.turnsA == 0) && (f.turnsB == 0 || f.turnsB == 1);
     }},
    {"pen and line options never enabled together",
     [](const Form& f, const InvariantContext&) {
         bool pen = false, line = false;
         // One enabled option is enough to count its group as enabled; both groups disabled is
         // fine.
         for (const Control& o : f.Option1) pen |= o.Enabled;
         for (const Control& o : f.Option2) line |= o.Enabled;
         return !(pen && line);
     }},
    {"at most one option selected",
     [](const Form& f, const InvariantContext&) {
         // Summed over both groups, so one pen option and one line option together give 2 and
         // fail. No selection passes.
         int selected = 0;
         for (const Control& o : f.Option1) selected += o.Value;
         for (const Control& o : f.Option2) selected += o.Value;
         return selected <= 1;
     }},
    {"angles finite and in [0, 360)",
     [](const Form& f, const InvariantContext&) {
         return AngleOk(f.angleP) && AngleOk(f.angleA) && AngleOk(f.angleB);
     }},
    {"P, A and B on the circle at their angles",
     [](const Form& f, const InvariantContext&) {
         return OnCircle(f, f.px, f.py, f.angleP) && OnCircle(f, f.ax, f.ay, f.angleA) &&
                OnCircle(f, f.bx, f.by, f.angleB);
     }},
    {"diameter ends opposite P",
     [](const Form& f, const InvariantContext&) {
         // The angle is not wrapped: for angleP = 270, PointAt is asked for 450.
         const PointF c = PointAt(f.centerX, f.centerY, f.angleP + 180, f.radius);
         return std::hypot(f.Line1[2].X2 - c.x(), f.Line1[2].Y2 - c.y()) < 1e-3 &&
                std::hypot(f.Line1[2].X1 - f.px, f.Line1[2].Y1 - f.py) < 1e-3;
     }},
    {"chords and radii end at the points",
     [](const Form& f, const InvariantContext&) {
         const auto at = [](const OverlayLine& l, double x, double y) {
             return std::hypot(l.X2 - x, l.Y2 - y) < 1e-3;
         };
         return at(f.Line1[0], f.ax, f.ay) && at(f.Line1[3], f.ax, f.ay) &&
                at(f.Line1[1], f.bx, f.by) && at(f.Line1[4], f.bx, f.by);
     }},
    {"readouts show the state",
     [](const Form& f, const InvariantContext&) {
         // The texts are worked out afresh from the angles and turns, so code that changes either
         // must also refresh both captions.
         const ReadoutTexts t = AngleReadoutTexts(f.angleA, f.turnsA, f.angleB, f.turnsB);
         return f.Label5[0].Caption == t.central && f.Label5[1].Caption == t.inscribed;
     }},
    {"grid visibility follows gridShown",
     [](const Form& f, const InvariantContext&) {
         // Checked in both directions: a hidden line with the grid on fails just like a visible
         // one with it off.
         for (const auto* lines : {&f.Line2, &f.Line3})
             for (const OverlayLine& l : *lines)
                 if (l.Visible != (f.gridShown == 1)) return false;
         return f.Line2.size() == 26 && f.Line3.size() == 33;
     }},
    {"raster size unchanged",
     [](const Form& f, const InvariantContext& c) {
         return f.gamen.raster.width() == c.rasterWidth &&
                f.gamen.raster.height() == c.rasterHeight;
     }},
    {"with no button held, nothing follows the pointer",
     [](const Form& f, const InvariantContext& c) {
         // Passes outright while a button is held, so a wrong buttonHeld in the context hides or
         // invents a failure.
         return c.buttonHeld || (f.dragTarget == 0 && f.penDown == 0 && f.lineDragging == 0);
     }},
    {"no two touches hold the same point, nor the pointer twice",
     [](const Form& f, const InvariantContext&) {
         // One bit per point already held. Two used holds on point 2 fail at the second, as bit 4
         // is set by then. The range test comes first and keeps the shift valid.
         int seen = 0;
         for (const TouchHold& h : f.gamen.touches.holds) {
             if (!h.used) continue;
             if (h.point < 0 || h.point > 3 || (seen & (1 << h.point))) return false;
             seen |= 1 << h.point;
         }
         return true;
     }},
    {"a line in a free slot is parked",
     [](const Form& f, const InvariantContext& c) {
         for (int i = 0; i < 5; ++i) {
             // The line being dragged may be out of its parking place before its check box is set.
             // lineSlot counts from 1, so lineSlot 3 exempts i = 2.
             const bool drawing = c.buttonHeld && f.lineDragging == 1 && f.lineSlot == i + 1;
             if (f.Check1[size_t(i)].Value == 0 && !drawing &&
                 (f.Line4[i].X1 != kParkLines || f.Line4[i].X2 != kParkLines))
                 return false;
         }
         return true;
     }},
};

}  // namespace

// Runs every rule even after a failure, so one call reports all that is broken; names come in
// table order.
std::vector<std::string> BrokenInvariants(const Form& f, const InvariantContext& context) {
    std::vector<std::string> broken;
    for (const Rule& rule : kRules)
        if (!rule.holds(f, context)) broken.push_back(rule.name);
    return broken;
}

int InvariantCount() { return int(std::size(kRules)); }
