#pragma once

#include "Plain.h"

// The point at angle `degrees` (counter-clockwise on screen) and distance
// `distance` from (x0, y0), converting with PI_APPROX.
PointF PointAt(double x0, double y0, double degrees, double distance);

// Top-left corner of a point label anchored at `anchor`: about centres the
// 21-24 x 29 px letter boxes on it.
PointF LabelCorner(PointF anchor);

// Distances from O of the point labels.
constexpr double kLabelReachP = 40;
constexpr double kLabelReachABC = 30;
