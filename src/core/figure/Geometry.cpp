/*
 * Converts an angle and a distance into screen coordinates, subtracting y so that 90 degrees lies
 * above the centre.
 */
#include "Geometry.h"

#include <cmath>

#include "PortableMath.h"
#include "WindowState.h"

PointF PointAt(double x0, double y0, double degrees, double distance) {
    const double rad = PI_APPROX * degrees / 180;
    return {x0 + distance * PortableCos(rad), y0 - distance * PortableSin(rad)};
}

PointF LabelCorner(PointF anchor) { return {anchor.x() - 12, anchor.y() - 15}; }
