/*
 * Works out the area that a repaint of a line or shape touches.
 */
#include "Overlay.h"

#include <algorithm>

namespace {

RectF Padded(double left, double top, double width, double height, double pad) {
    return RectF(left, top, width, height).adjusted(-pad, -pad, pad, pad);
}

}  // namespace

RectF OverlayLine::Bounds() const {
    // Half the stroke lies outside the line, plus 2 px of margin: a width of 4 pads by 4.
    const double pad = BorderWidth / 2.0 + 2;
    // The ends may come in either order; taking the smaller one first keeps width and height from
    // going negative.
    const double left = std::min(X1, X2), top = std::min(Y1, Y2);
    return Padded(left, top, double(std::max(X1, X2)) - left, double(std::max(Y1, Y2)) - top, pad);
}

RectF OverlayShape::Bounds() const {
    const double pad = BorderWidth / 2.0 + 2;
    return Padded(Left, Top, Width, Height, pad);
}
