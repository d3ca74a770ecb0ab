#pragma once
// Reading the tiles that a raster or a fill marks, for tests; the program
// itself only merges, walks and compares them.
#include <cstdint>

#include "DirtyTiles.h"
#include "Raster.h"

// Whether the tile of pixel (x, y) is marked.
inline bool TileMarked(const DirtyTiles& tiles, int x, int y) {
    return (tiles.Row(y) >> (x >> tiles.TileShift())) & 1;
}

// The raster's dirty tiles, which are then none.
inline DirtyTiles TakeDirty(Raster& r) {
    DirtyTiles taken(r.width(), r.height());
    r.MoveDirtyInto(taken);
    return taken;
}
