#pragma once

#include <cstdint>
#include <vector>

#include "DirtyTiles.h"
#include "Raster.h"

// What the page needs of the core's raster: its size in device pixels, the
// parts that changed since the page was last told, and those pixels as the
// canvas takes them (R, G, B, A bytes). The raster's own pixels are
// 0xAARRGGBB words.
struct DeviceBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
};

int DeviceWidth(const Raster& raster);
int DeviceHeight(const Raster& raster);

// The pixels of `box` (inside the raster), row by row, 4 bytes each,
// appended to `out`.
void CopyRgba(const Raster& raster, const DeviceBox& box, std::vector<std::uint8_t>& out);

// The raster as the page's canvas shows it. The marks pass repaints its
// wedges on every drag step, so most of what it writes is what was there;
// only the pixels that differ from the shown ones go to the canvas, as a few
// boxes of whole rows.
class ShownRaster {
public:
    // Boxes (top to bottom) around the pixels written since the last call
    // that differ from those shown; the shown copy then holds them. The
    // first call, and any after the raster changed size, give all of it.
    std::vector<DeviceBox> TakeChanges(Raster& raster);
    bool Whole() const { return whole_; }

private:
    std::vector<std::uint32_t> pixels_;
    int width_ = 0, height_ = 0;
    bool whole_ = false;
    DirtyTiles written_;
};
