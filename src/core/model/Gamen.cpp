/*
 * Chooses the pixel ratio of a raster, stepping down while memory is short.
 */
#include "Gamen.h"

#include <cmath>

#include "PixelMemory.h"

std::vector<double> RatiosFrom(double scale) {
    std::vector<double> ratios{scale};
    // Starts at the whole number strictly below scale: 2.5 gives 2.5, 2, 1, and 2 gives 2, 1.
    for (int r = int(std::ceil(scale)) - 1; r >= 1; --r) ratios.push_back(r);
    return ratios;
}

Raster FirstRaster(int width, int height, double scale) {
    for (double ratio : RatiosFrom(scale)) {
        Raster raster(width, height, ratio);
        // An empty area is returned at once, since a lower ratio would not help it.
        if (!raster.IsNull() || width <= 0 || height <= 0) return raster;
    }
    EndForWantOfPixelMemory();
}
