/*
 * Reduces a raster to plain numbers that can be compared as text, with one hash run over its
 * pixels and one each over the written and the ink tiles, the written ones being moved out of the
 * raster on the way.
 */
#include "RasterDigest.h"

#include "DirtyTiles.h"
#include "Raster.h"

namespace {

// FNV-1a, 64 bits, a byte at a time; values go in little-endian, whatever
// the machine's order.
class Fnv {
public:
    // At most 8 bytes; Add(0x1234, 4) feeds 0x34, 0x12, 0, 0.
    void Add(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            hash_ ^= (value >> (8 * i)) & 0xff;
            hash_ *= 0x100000001b3ull;
        }
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

std::uint64_t TilesHash(const DirtyTiles& tiles) {
    Fnv h;
    h.Add(std::uint64_t(tiles.width()), 4);
    h.Add(std::uint64_t(tiles.height()), 4);
    // An empty set has no rows to walk, but its size is already in the hash.
    if (tiles.IsEmpty()) return h.Value();
    for (int y = tiles.Top(); y <= tiles.Bottom(); ++y) {
        // The row number makes the same tiles one row lower hash differently.
        h.Add(std::uint64_t(y), 4);
        h.Add(tiles.Row(y), 8);
    }
    return h.Value();
}

}  // namespace

RasterDigest Digest(Raster& raster) {
    RasterDigest d;
    d.width = raster.width();
    d.height = raster.height();
    d.scale = raster.Scale();
    Fnv pixels;
    // A null raster leaves the pixel hash at its starting value.
    if (!raster.IsNull()) {
        for (int y = 0; y < d.height; ++y) {
            const std::uint32_t* row = raster.Pixels().Row(y);
            for (int x = 0; x < d.width; ++x) pixels.Add(row[x], 4);
        }
    }
    d.pixels = pixels.Value();
    DirtyTiles taken(raster.Dirty().width(), raster.Dirty().height());
    raster.MoveDirtyInto(taken);
    d.dirty = TilesHash(taken);
    d.ink = TilesHash(raster.Ink());
    d.drawWidth = raster.DrawWidth();
    d.fillSolid = raster.FillSolid();
    d.fillColor = raster.FillColor();
    return d;
}
