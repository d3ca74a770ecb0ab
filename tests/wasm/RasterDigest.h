#pragma once

#include <cstdint>

class Raster;

// What the differential driver prints of gamen's raster: its size and ratio,
// a hash of its pixels row by row (the rows' padding left out), of the
// tiles written since the last digest (which it takes, as a shell's refresh
// does) and of the tiles that may hold ink, and its pen.
struct RasterDigest {
    int width = 0, height = 0;
    double scale = 0;
    std::uint64_t pixels = 0, dirty = 0, ink = 0;
    int drawWidth = 0;
    bool fillSolid = false;
    std::uint32_t fillColor = 0;
};
RasterDigest Digest(Raster& raster);
