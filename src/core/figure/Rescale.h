#pragma once

struct Form;

// Re-makes gamen's raster at `scale` device pixels per logical pixel, keeping
// its pen (drawing width, fill style and colour), then paints the marks
// again at its pixels. What else was drawn is kept, resampled by the shell's
// Resampler (nearest pixels without one), unless
// the raster held the marks alone: then the new one starts white. Where
// memory runs short the raster takes the best whole ratio below `scale` it
// can have, or keeps the one it has (which it also does when it has
// `scale` already). Returns whether it re-made the raster.
bool Rescale(Form& f, double scale);
