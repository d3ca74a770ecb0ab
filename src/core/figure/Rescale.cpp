#include "Rescale.h"

#include <cmath>
#include <utility>

#include "FigureSteps.h"
#include "Form.h"

bool Rescale(Form& f, double scale) {
    Gamen& g = f.gamen;
    if (!(scale > 0) || scale == g.raster.Scale()) return false;
    const Raster& old = g.raster;
    const QSize size(int(std::lround(g.width * scale)), int(std::lround(g.height * scale)));
    Raster remade =
        HoldsOnlyMarks(f, old)
            ? Raster(g.width, g.height, scale)
            : Raster(old.image().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                     scale);
    remade.SetDrawWidth(old.DrawWidth());
    remade.SetFillSolid(old.FillSolid());
    remade.SetFillColor(old.FillColor());
    g.raster = std::move(remade);
    PaintFigureMarks(f);
    return true;
}
