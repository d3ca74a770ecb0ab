#pragma once

#include "PixelBuffer.h"
#include "Plain.h"

class DirtyTiles;

// Scanline flood fill over a buffer of opaque 32-bit pixels.
// 4-connected: every pixel reachable from `start` through pixels whose colour
// is not `border` becomes `fill`. Only the border colour stops it; pixels that
// already have the fill colour are passed through. A start outside the image
// or on a border pixel changes nothing.
// Cost: one pass over each filled run plus its two neighbouring rows, the runs
// written whole; no per-pixel recursion or stack.
// Returns the number of pixels written; `changed`, when given, receives their
// bounding rectangle (empty when nothing was written), and `tiles` marks
// their tiles.
struct FillTiles {
    DirtyTiles* touched = nullptr;  // every tile with a pixel written
    DirtyTiles* covered = nullptr;  // every tile written whole
};
int FloodFill(PixelRows image, Point start, Rgb border, Rgb fill, Rect* changed = nullptr,
              FillTiles tiles = {});
inline int FloodFill(PixelBuffer& image, Point start, Rgb border, Rgb fill, Rect* changed = nullptr,
                     FillTiles tiles = {}) {
    return FloodFill(image.Rows(), start, border, fill, changed, tiles);
}
