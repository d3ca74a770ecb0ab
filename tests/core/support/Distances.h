#pragma once

// Distances worked out from the points alone, for the tests to judge painted
// pixels by: to a segment (wide strokes) and outside an angular sector (the
// angle marks).

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Plain.h"

// Distance from p to the segment from a to b (to the point, when a = b).
inline double DistanceToSegment(PointF p, PointF a, PointF b) {
    const PointF d = b - a;
    const double len2 = PointF::DotProduct(d, d);
    const double t = len2 > 0 ? std::clamp(PointF::DotProduct(p - a, d) / len2, 0.0, 1.0) : 0.0;
    const PointF q = a + t * d;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

// The angle counter-clockwise on screen (y downwards) from u to v, in
// [0, 2 pi).
inline double ScreenTurn(PointF u, PointF v) {
    const double a = std::atan2(u.y() * v.x() - u.x() * v.y(), u.x() * v.x() + u.y() * v.y());
    return a < 0 ? a + 2 * std::numbers::pi : a;
}

// Distance of x from the sector at `apex` that turns counter-clockwise from
// direction a to direction b; 0 inside it.
inline double DistanceOutside(PointF apex, PointF a, PointF b, PointF x) {
    const PointF v = x - apex;
    if ((v.x() == 0 && v.y() == 0) || ScreenTurn(a, v) <= ScreenTurn(a, b)) return 0;
    auto toRay = [&](PointF u) {
        const double len = std::hypot(u.x(), u.y());
        if (PointF::DotProduct(v, u) <= 0) return std::hypot(v.x(), v.y());
        return std::abs(u.x() * v.y() - u.y() * v.x()) / len;
    };
    return std::min(toRay(a), toRay(b));
}
