/*
 * Replaces gamen's raster by one at another ratio, trying the candidates of RatiosFrom in turn,
 * and repaints the marks even if no raster was replaced. Whether the old raster holds only marks
 * is settled first, as it chooses between a blank raster and a resampled copy.
 */
#include "Rescale.h"

#include <cmath>
#include <utility>

#include "FigureSteps.h"
#include "Form.h"
#include "Resampler.h"

bool Rescale(Form& f, double scale) {
    // Negating the comparison also refuses NaN.
    if (!(scale > 0)) return false;
    Gamen& g = f.gamen;
    const bool fresh = HoldsOnlyMarks(f, g.raster);
    NearestResampler nearest;
    Resampler& resampler = f.resampler ? *f.resampler : nearest;
    bool remade = false;
    for (double ratio : RatiosFrom(scale)) {
        // Where memory runs short, the raster keeps the ratio it has rather
        // than one below.
        if (ratio == g.raster.Scale()) break;
        const int width = int(std::lround(g.width * ratio));
        const int height = int(std::lround(g.height * ratio));
        Raster next = fresh ? Raster(g.width, g.height, ratio)
                            : Raster(g.raster, width, height, ratio, resampler);
        // Null for a non-empty area means this ratio could not be had; for an empty area null is
        // accepted.
        if (next.IsNull() && g.width > 0 && g.height > 0) continue;
        if (fresh) {
            // The blank raster was not built from the old one, so the pen is copied before the old
            // one is replaced.
            next.SetDrawWidth(g.raster.DrawWidth());
            next.SetFillSolid(g.raster.FillSolid());
            next.SetFillColor(g.raster.FillColor());
        }
        g.raster = std::move(next);
        remade = true;
        break;
    }
    PaintFigureMarks(f);
    return remade;
}
