/*
 * Wires the form's controls to their handlers and brings the form to its starting state.
 * Form1_Load relies on ConnectHandlers having run, because Select reaches the option handlers
 * through each control's Click.
 */
#include "Start.h"

#include "AngleReadouts.h"
#include "AuxiliaryLine.h"
#include "Clicks.h"
#include "FigureSteps.h"
#include "Form.h"
#include "Grid.h"
#include "MemoPen.h"
#include "ResetFigure.h"
#include "StraightLines.h"
#include "Traces.h"

namespace {

template <size_t N>
void Connect(std::array<Control, N>& array, void (*handler)(Form&, std::int16_t)) {
    for (size_t i = 0; i < N; ++i) {
        array[i].Click = handler;
        // Click passes this index back, so one handler can tell which control of the array was
        // used.
        array[i].Index = std::int16_t(i);
    }
}

}  // namespace

void ConnectHandlers(Form& f) {
    f.Command1.Click = [](Form& f, std::int16_t) { Command1_Click(f); };
    f.Command3.Click = [](Form& f, std::int16_t) { Command3_Click(f); };
    f.Command4.Click = [](Form& f, std::int16_t) { Command4_Click(f); };
    f.Command5.Click = [](Form& f, std::int16_t) { Command5_Click(f); };
    Connect(f.Command7, Command7_Click);
    Connect(f.Check1, Check1_Click);
    Connect(f.Check2, Check2_Click);
    f.Check4.Click = [](Form& f, std::int16_t) { Check4_Click(f); };
    f.Check5.Click = [](Form& f, std::int16_t) { Check5_Click(f); };
    Connect(f.Option1, Option1_Click);
    Connect(f.Option2, Option2_Click);
}

void Form1_Load(Form& f) {
    BuildGrid(f);
    for (int i : {0, 1}) {
        ShowReadout(f, i, false);
        f.Label6[size_t(i)].Visible = false;
    }
    f.Line1[2].Visible = false;
    f.Label2[4].Visible = false;
    f.penColor = kRed;
    f.lineColor = kWhite;
    // All twelve options are one exclusive group: selecting the first line
    // colour deselects the first pen and runs the colour's handler.
    Select(f, f.Option1[0]);
    // Select zeroes both option arrays first, so Option1[0] goes off here and Option2[0] is the
    // one left on; swapping the two calls would leave the other selected.
    Select(f, f.Option2[0]);
    ResetFigure(f);
}
