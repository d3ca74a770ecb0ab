/*
 * Handlers for choosing a line colour and for clearing a line's box; the other handlers here do
 * nothing.
 */
#include "StraightLines.h"

#include <QCheckBox>
#include <array>

#include "Form.h"
#include "ResetFigure.h"

namespace {

// Indexed by the option's number, so the order matters: option 2 gives kBlue.
constexpr std::array<ColorIndex, 4> kLineColors = {kRed, kGreen, kBlue, kWhite};

}  // namespace

void Command5_Click(Form&) {}

void Option2_Click(Form& f, std::int16_t index) {
    if (index < 0 || index >= std::int16_t(kLineColors.size())) return;
    f.Shape1.Visible = false;
    f.lineColor = kLineColors[index];
}

void Check1_Click(Form& f, std::int16_t index) {
    if (index < 0 || index >= std::int16_t(f.Check1.size())) return;
    // A checked box leaves its line alone; a cleared one parks both x ends and keeps the y values.
    if (f.Check1[index]->isChecked()) return;
    f.Line4[index].X1 = kParkLines;
    f.Line4[index].X2 = kParkLines;
    f.Check1[index]->setChecked(false);
}

void LineDown(Form&, float, float) {}
void LineMove(Form&, float, float) {}
void LineUp(Form&, float, float) {}
