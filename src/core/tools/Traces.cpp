#include "Traces.h"

#include <cmath>

#include "Form.h"
#include "Layout.h"
#include "PortableMath.h"

namespace {

constexpr std::int16_t kMaxTraces = 5;
// The trace's "Ｐ" stands this far outside the circle, nearer than the live
// label, with the same corner offsets.
constexpr double kTraceLabelReach = 17;
constexpr double kLabelOffsetX = 12, kLabelOffsetY = 15;
// The number sits below right of its "Ｐ", like a subscript.
constexpr float kNumberOffset = 16;

void SetLine(OverlayLine& line, double x1, double y1, double x2, double y2) {
    line.X1 = float(x1);
    line.Y1 = float(y1);
    line.X2 = float(x2);
    line.Y2 = float(y2);
}

void LeaveTrace(Form& f) {
    if (f.traceCount >= kMaxTraces) return;
    const int n = f.traceCount;
    SetLine(f.Line5[2 * n], f.px, f.py, f.ax, f.ay);
    SetLine(f.Line5[2 * n + 1], f.px, f.py, f.bx, f.by);
    const double theta = PI_APPROX * f.angleP / 180;
    const double d = double(f.radius) + kTraceLabelReach;
    OverlayLabel& name = f.Label3[n];
    name.Left = float(f.centerX + d * PortableCos(theta) - kLabelOffsetX);
    name.Top = float(f.centerY - d * PortableSin(theta) - kLabelOffsetY);
    // From the stored single-precision values, not the exact ones.
    OverlayLabel& number = f.Label3[n + kMaxTraces];
    number.Left = name.Left + kNumberOffset;
    number.Top = name.Top + kNumberOffset;
    name.Visible = number.Visible = true;
    f.traceCount = std::int16_t(n + 1);
}

// Parked beyond the right edge; the y values stay. The labels are hidden as
// well: out of sight they would still be measured, which loads their face.
void EraseTrace(Form& f) {
    if (f.traceCount <= 0) return;
    const int n = f.traceCount - 1;
    for (OverlayLine* line : {&f.Line5[2 * n], &f.Line5[2 * n + 1]}) {
        line->X1 = kParkTraceLines;
        line->X2 = kParkTraceLines;
    }
    for (OverlayLabel* label : {&f.Label3[n], &f.Label3[n + kMaxTraces]}) {
        label->Left = kParkTraceLabels;
        label->Visible = false;
    }
    f.traceCount = std::int16_t(n);
}

}  // namespace

void Command7_Click(Form& f, std::int16_t index) {
    if (index == 0) {
        LeaveTrace(f);
    } else {
        EraseTrace(f);
    }
}
