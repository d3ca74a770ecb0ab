#pragma once

#include "Plain.h"
#include "WindowState.h"

// The RGB value of a palette index (the classic 16-colour palette).
Rgb PaletteColor(ColorIndex index);
