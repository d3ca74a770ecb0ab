#include "StraightLines.h"

#include <array>

#include "Clicks.h"
#include "Form.h"
#include "Layout.h"
#include "Palette.h"
#include "ToolModes.h"

namespace {

constexpr std::array<ColorIndex, 4> kLineColors = {kRed, kGreen, kBlue, kWhite};

// The next line goes to the lowest slot whose box is unchecked; 0 when all
// five are in use. A box checked by hand counts as in use.
void SearchSlot(Form& f) {
    f.lineSlot = 0;
    for (std::size_t i = 0; i < f.Check1.size(); ++i) {
        if (f.Check1[i].Value == 0) {
            f.lineSlot = int(i) + 1;
            return;
        }
    }
}

// The line being drawn; null when no slot is chosen. In line mode there is
// always one (the switch-on and each release search for it); the reset
// clears it whatever is in progress.
OverlayLine* CurrentLine(Form& f) {
    if (f.lineSlot < 1 || f.lineSlot > int(f.Line4.size())) return nullptr;
    return &f.Line4[f.lineSlot - 1];
}

}  // namespace

void Command5_Click(Form& f) {
    if (f.lineMode != 0) {
        // Slot and drag state are kept; the pen options stay disabled.
        EnableAll(f.Option2, false);
        f.lineMode = 0;
        f.Command5.Font.bold = false;
        return;
    }
    // Switched off and on while a line is drawn: the line keeps the slot it
    // started in, which a search could give up for a lower free one.
    if (f.lineDragging == 0 || !CurrentLine(f)) SearchSlot(f);
    if (f.lineSlot == 0) return;  // all five slots in use: nothing changes
    // Runs the red colour's handler unless red is already selected, in which
    // case lineColor is red already: every line after a switch-on starts red.
    SwitchModeOn(f, f.Option2, f.Option1, f.lineMode, f.Command5, f.Command3);
    f.Shape1.Visible = false;
    f.memoMode = 0;
}

void Option2_Click(Form& f, std::int16_t index) {
    if (index < 0 || index >= std::int16_t(kLineColors.size())) return;
    f.Shape1.Visible = false;
    f.lineColor = kLineColors[size_t(index)];
}

void Check1_Click(Form& f, std::int16_t index) {
    if (index < 0 || index >= std::int16_t(f.Check1.size())) return;
    if (f.Check1[size_t(index)].Value != 0) return;
    f.Line4[size_t(index)].X1 = kParkLines;
    f.Line4[size_t(index)].X2 = kParkLines;
    SetValue(f, f.Check1[size_t(index)], 0);
    // Unchecked from the keyboard while its line is being drawn: the line is
    // gone, so the release must not bring half of it back.
    if (f.lineDragging == 1 && f.lineSlot == index + 1) f.lineDragging = 0;
}

void LineDown(Form& f, float x, float y) {
    OverlayLine* line = CurrentLine(f);
    if (!line) return;
    f.lineDragging = 1;
    line->BorderColor = PaletteColor(f.lineColor);
    line->X1 = x;
    line->Y1 = y;
    line->X2 = x;
    line->Y2 = y;
}

// The start stays where the press put it; the end follows the pointer.
void LineMove(Form& f, float x, float y) {
    OverlayLine* line = CurrentLine(f);
    if (!line) return;
    line->X2 = x;
    line->Y2 = y;
}

void LineUp(Form& f, float x, float y) {
    OverlayLine* line = CurrentLine(f);
    if (!line) {
        f.lineDragging = 0;
        return;
    }
    line->X2 = x;
    line->Y2 = y;
    // Checking the box marks the slot as used; its handler does nothing then.
    SetValue(f, f.Check1[size_t(f.lineSlot - 1)], 1);
    f.lineDragging = 0;
    f.lineSlot = 0;
    SearchSlot(f);
    // The last free slot was used: the mode switches itself off. A line can
    // also be finished after the mode was switched off from the keyboard
    // while the button was held; the mode must not come back on then.
    if (f.lineSlot == 0 && f.lineMode != 0) Command5_Click(f);
}
