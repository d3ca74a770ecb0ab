#pragma once

#include <QPoint>
#include <QPointF>

#include "Plain.h"

// The core's points as the toolkit's, and back, for tests that check the
// core's geometry against pictures.
inline QPoint Q(Point p) { return {p.x(), p.y()}; }
inline QPointF Q(PointF p) { return {p.x(), p.y()}; }
inline Point P(QPoint p) { return {p.x(), p.y()}; }
inline PointF P(QPointF p) { return {p.x(), p.y()}; }
