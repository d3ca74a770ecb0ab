#pragma once

#include <cstdint>

#include "FigureState.h"

// Palette indices of the 16-colour palette the figure uses.
using ColorIndex = int;
constexpr ColorIndex kBlue = 9;
constexpr ColorIndex kGreen = 10;
constexpr ColorIndex kRed = 12;
constexpr ColorIndex kWhite = 15;

// 3.14, not pi: every conversion between degrees and radians uses it, so the
// figure lies exactly where the lesson's worked numbers put it.
constexpr double PI_APPROX = 3.14;

// Every variable that lives as long as the window: the figure's and the
// tools'. A flag is 0 or 1.
struct WindowState : FigureState {
    std::int16_t dragTarget = 0;  // 0 none, 1 P, 2 A, 3 B
    std::int16_t keyPoint = 1;    // the point the arrow keys move: 1 P, 2 A, 3 B
    int memoMode = 0;
    int penDown = 0;
    int lineMode = 0;
    int lineDragging = 0;
    int lineSlot = 0;  // 1-based slot of Line4 the next line fills; 0 none
    ColorIndex penColor = 0;
    ColorIndex lineColor = 0;
    int gridShown = 0;
    std::int16_t traceCount = 0;
    float lastX = 0, lastY = 0;
};
