#pragma once

#include <QString>

struct WindowState;

// A spoken description of the figure for assistive technology: where the
// points stand and what the readouts say.
QString FigureDescription(const WindowState& s);
