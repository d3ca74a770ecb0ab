#include "AngleMarks.h"

#include "FigureState.h"
#include "Palette.h"
#include "Raster.h"
#include "Sectors.h"

namespace {

void Paint(Raster& r, const Border& b, Rgb color) { r.LineBetween(b.from, b.to, color); }

// Fills the region around `start` up to `border` in `color`, the fill style
// solid only for the fill itself.
void Fill(Raster& r, Point start, Rgb border, Rgb color, bool allowed) {
    r.SetFillSolid(true);
    r.SetFillColor(color);
    if (allowed) r.FloodFillAt(start, border);
}

// The blue wedge at O and, with the band switched on, the red band along the
// arc: temporary blue borders, the fills, the borders painted over in white.
void PaintCentralMarks(Raster& r, const CentralMark& m, bool band) {
    const Rgb blue = PaletteColor(kBlue), red = PaletteColor(kRed), white = PaletteColor(kWhite);
    Paint(r, m.sideA, blue);
    Paint(r, m.sideB, blue);
    if (band) {
        r.CircleAround(m.centre, m.bandOuter, blue);
        Fill(r, m.start, blue, red, m.fill);
        r.SetFillSolid(false);
        r.CircleAround(m.centre, m.bandOuter, white);
        r.CircleAround(m.centre, m.bandInner, blue);
        // Back to white inside the band, leaving the ring between the circles.
        Fill(r, m.start, blue, white, m.fill);
        r.SetFillSolid(false);
        r.CircleAround(m.centre, m.bandInner, white);
    }
    r.CircleAround(m.centre, m.wedgeRadius, blue);
    Fill(r, m.start, blue, blue, m.fill);
    r.SetFillSolid(false);
    r.CircleAround(m.centre, m.wedgeRadius, white);
    Paint(r, m.sideA, white);
    Paint(r, m.sideB, white);
}

// The red wedge at P between the lines towards A and towards B.
void PaintInscribedMark(Raster& r, const InscribedMark& m) {
    const Rgb red = PaletteColor(kRed), white = PaletteColor(kWhite);
    if (m.lineA) Paint(r, *m.lineA, red);
    if (m.lineB) Paint(r, *m.lineB, red);
    r.CircleAround(m.centre, m.radius, red);
    Fill(r, m.start, red, red, m.fill);
    r.SetFillSolid(false);
    r.CircleAround(m.centre, m.radius, white);
    if (m.lineA) Paint(r, *m.lineA, white);
    if (m.lineB) Paint(r, *m.lineB, white);
}

}  // namespace

bool PaintAngleMarks(Raster& r, const FigureState& s, bool band) {
    // The pass paints its borders one pixel wide but hands the pen's width
    // back, so a memo stroke after a drag keeps the width the user chose.
    const int width = r.DrawWidth();
    r.SetDrawWidth(1);
    PaintCentralMarks(r, CentralMarkOf(s, r.Scale()), band);
    const InscribedMark inscribed = InscribedMarkOf(s, r.Scale());
    if (inscribed.shown) PaintInscribedMark(r, inscribed);
    r.SetDrawWidth(width);
    return inscribed.shown;
}

bool HoldsOnlyMarks(const Raster& r, int width, int height, const FigureState& s, bool band) {
    Raster marks(width, height, r.Scale());
    PaintAngleMarks(marks, s, band);
    return marks.Pixels() == r.Pixels();
}
