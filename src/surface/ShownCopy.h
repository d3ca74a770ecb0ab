#pragma once

#include <QImage>
#include <QRect>
#include <memory>
#include <vector>

#include "DirtyTiles.h"
#include "PixelBuffer.h"
#include "Raster.h"

// What the screen shows of a raster, to compare the raster with: a clear
// followed by nearly the same marks rewrites many pixels with their old
// values, and only the rows that really differ from this copy need to be
// shown again. It needs no widget.
//
// The first paint, without a copy. ShowRaster takes the raster's own pixels
// (Raster::SharePixels) and the screen is painted from them, so the window
// opens without copying its raster. It is safe because the core never
// writes pixels it shares: at its next write the raster copies them into
// memory of its own and goes on there, and this copy is left holding the
// pixels it showed, which is what a comparison needs; TakeChanges tells the
// two apart by whether they are still the same buffer. Qt sees the pixels
// only through Image(), a read-only wrap made for each paint (RasterImage.h):
// Qt cannot write through it, and as it holds the buffer too it cannot
// outlive it. Nor does any other thread read them while the core writes:
// the core writes only in handlers, on the window's thread, and every image
// drawn is drawn on that thread (OwnThreadDrawing.h). Where no memory can be
// had for the raster's copy, the raster asks this copy to let go
// (Raster::NoMemoryToUnshare, Forget), is written in place, and the next
// paint shows all of it. Pixels re-made at another ratio are let go first
// (DrawingArea::SetScale), so the old memory goes back before the new is
// asked for.
class ShownCopy {
public:
    // Whether anything was shown since the copy was made or forgotten.
    bool IsEmpty() const { return !shown_; }
    // What the screen shows, as an image to paint from; null when empty.
    QImage Image() const;
    // Whether the screen shows the raster's own pixels, which nothing has
    // written since.
    bool SharesWith(const Raster& raster) const { return shown_.get() == &raster.Pixels(); }

    // The raster as it stands becomes what is shown.
    void ShowRaster(const Raster& raster);
    // Nothing is shown any more, as after the raster was re-made.
    void Forget();

    // Brings the copy up to date with the raster: takes the raster's dirty
    // tiles and copies the pixels of them that differ. Returns the changed
    // rows in device pixels, consecutive rows gathered into one rectangle
    // each, top to bottom; the whole raster when nothing was shown yet.
    std::vector<QRect> TakeChanges(Raster& raster);

private:
    std::shared_ptr<PixelBuffer> shown_;
    DirtyTiles inkShown_;  // where shown_ may hold pixels other than white
    DirtyTiles changes_;   // scratch: the raster's dirty tiles at a refresh
};
