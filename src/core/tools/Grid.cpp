/*
 * Builds the grid from two deques of overlay lines and toggles them together. BuildGrid shapes the
 * element already in each deque and appends copies of it, so neither deque may be empty
 * beforehand, and a second run would append further lines. Clicks then change visibility only,
 * with gridShown holding the state.
 */
#include "Grid.h"

#include "Form.h"

namespace {

// One step fewer than there are lines: 25 * 32 = 800.
constexpr float kWidth = kGridStep * (kGridColumns - 1);
constexpr float kHeight = kGridStep * (kGridRows - 1);

// Element n of a line array: a hidden copy of element 0, shown on gamen.
OverlayLine& CreateElement(Form& f, std::deque<OverlayLine>& array) {
    // Appending to a deque leaves its elements where they are, so pointers handed to Stack for
    // earlier lines stay valid.
    OverlayLine& line = array.emplace_back(array.front());
    line.Visible = false;
    Stack(f.gamen, &line, kGridLayer);
    return line;
}

void SetGridVisible(Form& f, bool shown) {
    for (OverlayLine& line : f.Line2) line.Visible = shown;
    for (OverlayLine& line : f.Line3) line.Visible = shown;
}

}  // namespace

void BuildGrid(Form& f) {
    OverlayLine& first = f.Line2.front();
    first.X1 = 0, first.Y1 = 0, first.X2 = kWidth, first.Y2 = 0;
    first.Visible = false;
    for (int i = 1; i < kGridRows; ++i) {
        OverlayLine& line = CreateElement(f, f.Line2);
        line.X1 = 0, line.Y1 = float(kGridStep * i), line.X2 = kWidth, line.Y2 = line.Y1;
    }
    OverlayLine& firstColumn = f.Line3.front();
    firstColumn.X1 = 0, firstColumn.Y1 = 0, firstColumn.X2 = 0, firstColumn.Y2 = kHeight;
    firstColumn.Visible = false;
    for (int i = 1; i < kGridColumns; ++i) {
        OverlayLine& line = CreateElement(f, f.Line3);
        line.X1 = float(kGridStep * i), line.Y1 = 0, line.X2 = line.X1, line.Y2 = kHeight;
    }
}

void Command4_Click(Form& f) {
    const bool show = f.gridShown == 0;
    SetGridVisible(f, show);
    f.Command4.Font.bold = show;
    f.gridShown = show ? 1 : 0;
}
