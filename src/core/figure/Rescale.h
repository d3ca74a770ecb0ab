#pragma once

struct Form;

// Re-makes gamen's raster at `scale` device pixels per logical pixel, when it
// has another, keeping its pen (drawing width, fill style and colour), and
// paints the marks again at the new pixels. What else was drawn is kept,
// scaled smoothly, unless the raster held the marks alone: then the new one
// starts white. Returns whether it re-made the raster.
bool Rescale(Form& f, double scale);
