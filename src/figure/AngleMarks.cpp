/*
 * Wipes gamen's raster whenever the Check5 handler runs, checked or not.
 */
#include "AngleMarks.h"

#include "Form.h"

void PaintAngleMarks(Form&) {}

void Check5_Click(Form& f) {
    f.gamen->raster().Clear();
    PaintAngleMarks(f);
}
