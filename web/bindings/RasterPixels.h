#pragma once

#include <cstdint>
#include <vector>

#include "DirtyTiles.h"
#include "Raster.h"

// What the page needs of the core's raster: its size in device pixels, the
// part written since it last asked, and those pixels as the canvas takes
// them (R, G, B, A bytes). The raster's own pixels are 0xAARRGGBB words.
struct DeviceBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
};

int DeviceWidth(const Raster& raster);
int DeviceHeight(const Raster& raster);

// The box around every pixel written since the last call (by clears as well
// as painting), in device pixels; `scratch` keeps the tiles between calls.
DeviceBox TakeWritten(Raster& raster, DirtyTiles& scratch);

// The pixels of `box` (inside the raster), row by row, 4 bytes each.
void CopyRgba(const Raster& raster, const DeviceBox& box, std::vector<std::uint8_t>& out);
