#pragma once

#include <QPointF>

#include "Distances.h"

// The core tests' distance to a segment (Distances.h) in Qt's points.
inline double DistanceToSegment(QPointF p, QPointF a, QPointF b) {
    return DistanceToSegment(PointF(p.x(), p.y()), PointF(a.x(), a.y()), PointF(b.x(), b.y()));
}
