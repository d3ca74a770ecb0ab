#pragma once

// Parking places beyond the right edge of the drawing area, for overlays
// not in use; their y values stay.
constexpr float kParkLines = 1000;
constexpr float kParkTraceLines = 1100;
constexpr float kParkTraceLabels = 1100;
constexpr float kParkTraceLabelsAtReset = 1200;
