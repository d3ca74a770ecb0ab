#include "MemoPen.h"

#include <array>

#include "Form.h"
#include "Palette.h"
#include "ToolModes.h"

namespace {

struct Pen {
    ColorIndex color;
    int width;  // drawing width of gamen in pixels
    bool eraser;
};

// By option index: the lower row (thin) first, then the upper row (bold).
constexpr std::array<Pen, 8> kPens = {{
    {kRed, 3, false},
    {kGreen, 3, false},
    {kBlue, 3, false},
    {kWhite, 15, true},
    {kRed, 6, false},
    {kGreen, 6, false},
    {kBlue, 6, false},
    {kWhite, 20, true},
}};

// Both erasers show the same circle, although the bold one paints wider; the
// box keeps its laid-out height, so the circle is as wide as the box.
constexpr float kEraserCursorWidth = 15;

}  // namespace

void Command3_Click(Form& f) {
    if (f.memoMode == 0) {
        // Runs the red thin pen's handler only when another option of the
        // group was selected; otherwise the pen keeps its colour and width.
        SwitchModeOn(f, f.Option1, f.Option2, f.memoMode, f.Command3, f.Command5);
    } else {
        // The selected pen stays selected, so the next switch-on may keep it.
        EnableAll(f.Option1, false);
        f.memoMode = 0;
        f.Command3.Font.bold = false;
        f.Shape1.Visible = false;
    }
    f.lineMode = 0;
}

void Option1_Click(Form& f, std::int16_t index) {
    if (index < 0 || index >= std::int16_t(kPens.size())) return;
    const Pen& pen = kPens[size_t(index)];
    f.Shape1.Visible = false;
    f.penColor = pen.color;
    f.gamen.raster.SetDrawWidth(pen.width);
    if (pen.eraser) {
        f.Shape1.Visible = true;
        f.Shape1.Width = kEraserCursorWidth;
    }
}

void MemoDown(Form& f) { f.penDown = 1; }

// One segment per move; the routing then records (x, y) as the next start.
void MemoMove(Form& f, float x, float y) {
    f.gamen.raster.Segment(f.lastX, f.lastY, x, y, PaletteColor(f.penColor));
}

void MemoUp(Form& f) { f.penDown = 0; }
