#pragma once

#include <QPointF>

#include "Distances.h"

// The core tests' distance outside a sector (Distances.h) in Qt's points.
inline double DistanceOutside(QPointF apex, QPointF a, QPointF b, QPointF x) {
    const auto p = [](QPointF q) { return PointF(q.x(), q.y()); };
    return DistanceOutside(p(apex), p(a), p(b), p(x));
}
