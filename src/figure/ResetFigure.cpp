/*
 * Returns the drawing, tools and figure to their starting state. Modes and counters are cleared
 * first, then the angles are set, and only then are the overlays placed, since placement and
 * readouts compute from those values. Unused lines and trace labels end up parked.
 */
#include "ResetFigure.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>

#include "AngleMarks.h"
#include "AngleReadouts.h"
#include "Controls.h"
#include "Form.h"
#include "Placement.h"

void ResetFigure(Form& f) {
    f.gamen->Clear();
    f.Shape1.Visible = false;
    for (QRadioButton* option : f.Option1) option->setEnabled(false);
    for (QRadioButton* option : f.Option2) option->setEnabled(false);
    // Unchecking runs each box's own handler, which parks its line.
    for (QCheckBox* box : f.Check1) box->setChecked(false);
    SetBold(f.Command3, false);
    SetBold(f.Command4, false);
    SetBold(f.Command5, false);

    f.memoMode = 0;
    f.lineMode = 0;
    // With no slot chosen, a pointer move or release finds no current line and cannot pull a
    // parked one back.
    f.lineSlot = 0;
    f.dragTarget = 0;
    f.traceCount = 0;
    f.gridShown = 0;
    for (OverlayLine& line : f.Line2) line.Visible = false;
    for (OverlayLine& line : f.Line3) line.Visible = false;

    f.centerX = 400;
    f.centerY = 325;
    f.radius = 260.0f;
    f.angleP = 110;
    f.angleA = 220;
    f.angleB = 320;
    f.turnsA = 0;
    f.turnsB = 0;

    PlaceP(f);
    PlaceA(f);
    PlaceB(f);
    // A at 220 and B at 320 give a central angle of 100 and an inscribed angle of 50.
    UpdateAngleCaptions(f);
    PaintAngleMarks(f);
    PlaceO(f);

    // A line still being drawn has an unchecked box, so unchecking ran no handler for it; this
    // loop parks it too.
    for (OverlayLine& line : f.Line4) line.X1 = line.X2 = kParkLines;
    for (OverlayLine& line : f.Line5) line.X1 = line.X2 = kParkTraceLines;
    for (OverlayLabel& label : f.Label3) {
        label.Left = kParkTraceLabelsAtReset;
        label.Visible = false;
    }
}

void Command1_Click(Form& f) { ResetFigure(f); }

// Ends through the normal exit path: the event loop returns and main ends.
void Command2_Click(Form&) { QCoreApplication::exit(0); }

void Check4_Click(Form& f) {
    // ResetFigure does not touch this box, so the line and its label keep their visibility through
    // a reset.
    const bool shown = f.Check4->isChecked();
    f.Line1[2].Visible = shown;
    f.Label2[4].Visible = shown;
}
