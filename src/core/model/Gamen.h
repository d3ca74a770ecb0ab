#pragma once

#include <vector>

#include "Overlay.h"
#include "Raster.h"
#include "TouchHolds.h"

// The ratios a raster asked for at `scale` may have, best first, where memory
// runs short: `scale`, then each whole ratio below it.
std::vector<double> RatiosFrom(double scale);

// The raster of a `width` x `height` area at `scale`, or at the best ratio
// memory allows; without even ratio 1 the program cannot go on and ends
// (EndForWantOfPixelMemory).
Raster FirstRaster(int width, int height, double scale);

// The drawing area `gamen` as the core keeps it: its persistent raster, the
// stack of overlays above it, the keyboard's focus mark and what the pointer
// holds. A shell shows the raster and paints the overlays; the core's
// pointer entries (Pointer.h) keep the rest.
struct Gamen {
    Gamen(int width, int height, double scale)
        : width(width), height(height), raster(FirstRaster(width, height, scale)) {}

    int width, height;  // logical pixels
    Raster raster;
    // Painted in this order: layer by layer, lowest first, and within a layer
    // in the order they were stacked. The objects live as long as the Form.
    std::vector<OverlayEntry> overlays;
    // The label (P, A or B of Label2) that the keyboard's focus mark
    // outlines, or none. The shell draws it around the label's box.
    const OverlayLabel* focusMark = nullptr;
    // The buttons pressed on gamen whose release has not been handed on
    // (1 left, 2 right, 4 middle), and where the pointer was last seen.
    int pressed = 0;
    float pointerX = 0, pointerY = 0;
    // The touches that hold the pointer or a point (Touches.h).
    TouchHolds touches;

    // Clears the raster to white, whitening only what may not be white.
    void Clear() { raster.ClearInk(); }
    bool ButtonHeld() const { return pressed != 0; }
};

// Stacks `object` on gamen in `layer`, above what that layer holds.
template <class T>
void Stack(Gamen& g, T* object, int layer) {
    auto above = g.overlays.begin();
    while (above != g.overlays.end() && above->layer <= layer) ++above;
    g.overlays.insert(above, OverlayEntry{object, layer});
}
