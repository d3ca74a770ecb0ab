#pragma once

#include <QPointF>
#include <algorithm>
#include <cmath>

// Distance from p to the segment from a to b (to the point, when a = b), for
// the tests to judge stroke pixels by.
inline double DistanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF d = b - a;
    const double len2 = QPointF::dotProduct(d, d);
    const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0) : 0.0;
    const QPointF q = a + t * d;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}
