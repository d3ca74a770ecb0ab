#pragma once

struct FigureState;

class Raster;

// The angle marks of a figure, painted into a raster at the raster's own
// scale: the blue wedge at O, with `band` the red band along the arc, and
// the red wedge at P where the inscribed test passes. Returns whether that
// wedge was painted, which is when the inscribed angle is defined; the
// readout of the inscribed angle follows it. Reads no control and shows
// nothing: it paints what the figure says.
bool PaintAngleMarks(Raster& r, const FigureState& s, bool band);

// Whether `r` holds the marks of the figure and nothing else, as a pass
// paints them on a cleared area of `width` x `height` logical pixels.
bool HoldsOnlyMarks(const Raster& r, int width, int height, const FigureState& s, bool band);
