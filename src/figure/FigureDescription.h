#pragma once

#include <QString>

struct FigureState;

// A spoken description of the figure for assistive technology: where the
// points stand and what the readouts say.
QString FigureDescription(const FigureState& s);
