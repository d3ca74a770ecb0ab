#pragma once

#include <random>

#include "DrawingArea.h"

// One random change to the area's raster, in logical pixels of a 240 × 180
// area, reaching a little past its edges: a clear of the ink or of all, a
// segment, an outline or a fill, in white, red, blue or black, with a width
// of 1 three times in four.
inline void PaintAtRandom(DrawingArea& area, std::mt19937& rng) {
    Raster& r = area.raster();
    const QRgb colours[] = {0xffffffff, 0xffff0000, 0xff0000ff, 0xff000000};
    std::uniform_real_distribution<double> x(-30, 270), y(-30, 210);
    const int what = int(rng() % 10);
    const QRgb c = colours[rng() % 4];
    r.SetDrawWidth(rng() % 4 == 0 ? int(1 + rng() % 20) : 1);
    if (what == 0) {
        area.Clear();
    } else if (what == 1) {
        r.Clear();
    } else if (what < 5) {
        r.Segment(x(rng), y(rng), x(rng), y(rng), c);
    } else if (what < 8) {
        r.Circle(x(rng), y(rng), double(rng() % 120), c);
    } else {
        r.SetFillSolid(true);
        r.SetFillColor(c);
        r.FloodFill(int(rng() % 240), int(rng() % 180), colours[1 + rng() % 3]);
    }
}
