#include "ResetFigure.h"

#include "Clicks.h"
#include "FigureSteps.h"
#include "Form.h"
#include "Layout.h"
#include "Placement.h"

namespace {

// Every tool off: pen and line options disabled (their selection stays),
// straight lines unchecked, modes, traces and grid gone.
void SwitchToolsOff(Form& f) {
    f.Shape1.Visible = false;
    for (Control& option : f.Option1) option.Enabled = false;
    for (Control& option : f.Option2) option.Enabled = false;
    // Unchecking runs each box's own handler, which parks its line.
    for (Control& box : f.Check1) SetValue(f, box, 0);
    for (Control* button : {&f.Command3, &f.Command4, &f.Command5}) button->Font.bold = false;

    f.memoMode = 0;
    f.lineMode = 0;
    f.lineSlot = 0;
    f.dragTarget = 0;
    // Touches that hold a point let go of it, as the pointer's drag does.
    f.gamen.touches.LetPointsGo();
    f.traceCount = 0;
    f.gridShown = 0;
    for (OverlayLine& line : f.Line2) line.Visible = false;
    for (OverlayLine& line : f.Line3) line.Visible = false;
}

void ParkLinesAndTraces(Form& f) {
    for (OverlayLine& line : f.Line4) line.X1 = line.X2 = kParkLines;
    for (OverlayLine& line : f.Line5) line.X1 = line.X2 = kParkTraceLines;
    for (OverlayLabel& label : f.Label3) {
        label.Left = kParkTraceLabelsAtReset;
        label.Visible = false;
    }
}

}  // namespace

void ResetFigure(Form& f) {
    f.gamen.Clear();
    SwitchToolsOff(f);
    f.centerX = 400;
    f.centerY = 325;
    f.radius = 260.0f;
    PlaceFigure(f, FigureAngles{});
    PlaceO(f);
    ParkLinesAndTraces(f);
}

void Command1_Click(Form& f) { ResetFigure(f); }
