#pragma once

struct Form;

// Paints the angle marks of the current figure into gamen's raster.
void PaintAngleMarks(Form& f);
void Check5_Click(Form& f);
