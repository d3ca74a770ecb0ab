#pragma once

struct Form;

class Raster;

// Paints the angle marks of the current figure into gamen's raster.
void PaintAngleMarks(Form& f);
// The same into another raster of gamen's size.
void PaintAngleMarks(Form& f, Raster& r);
// Whether `r` holds the marks of the current figure and nothing else, as a
// pass paints them on a cleared area.
bool HoldsOnlyMarks(Form& f, const Raster& r);
void Check5_Click(Form& f);
