#pragma once

#include <string>

struct FigureState;

// A spoken description of the figure for assistive technology, in Japanese
// and English (UTF-8): where the points stand and what the readouts say.
std::string FigureDescription(const FigureState& s);
