#pragma once

#include <QImage>
#include <QRect>
#include <vector>

#include "DirtyTiles.h"
#include "Raster.h"

// What the screen shows of a raster, to compare the raster with: a clear
// followed by nearly the same marks rewrites many pixels with their old
// values, and only the rows that really differ from this copy need to be
// shown again. It needs no widget.
//
// The first showing takes no copy (ShowRaster): the screen shows the
// raster's own pixels, which are shared; the raster leaves them to this copy
// when it is next written and goes on in memory of its own, so the window
// opens without copying its raster. TakeChanges tells the two apart by
// whether they still share their pixels. This is the one place that relies
// on that sharing.
class ShownCopy {
public:
    // Whether anything was shown since the copy was made or forgotten.
    bool IsEmpty() const { return shown_.isNull(); }
    const QImage& Image() const { return shown_; }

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
    QImage shown_;
    DirtyTiles inkShown_;  // where shown_ may hold pixels other than white
    DirtyTiles changes_;   // scratch: the raster's dirty tiles at a refresh
};
