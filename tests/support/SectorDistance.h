#pragma once

// How far a pixel lies outside an angular sector, worked out from the points
// alone, for the tests of the angle marks to judge painted pixels by.

#include <QPointF>
#include <algorithm>
#include <cmath>
#include <numbers>

// The angle counter-clockwise on screen (y downwards) from u to v, in
// [0, 2 pi).
inline double ScreenTurn(QPointF u, QPointF v) {
    const double a = std::atan2(u.y() * v.x() - u.x() * v.y(), u.x() * v.x() + u.y() * v.y());
    return a < 0 ? a + 2 * std::numbers::pi : a;
}

// Distance of x from the sector at `apex` that turns counter-clockwise from
// direction a to direction b; 0 inside it.
inline double DistanceOutside(QPointF apex, QPointF a, QPointF b, QPointF x) {
    const QPointF v = x - apex;
    if (v.isNull() || ScreenTurn(a, v) <= ScreenTurn(a, b)) return 0;
    auto toRay = [&](QPointF u) {
        const double len = std::hypot(u.x(), u.y());
        if (QPointF::dotProduct(v, u) <= 0) return std::hypot(v.x(), v.y());
        return std::abs(u.x() * v.y() - u.y() * v.x()) / len;
    };
    return std::min(toRay(a), toRay(b));
}
