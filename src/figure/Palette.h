#pragma once

#include <QRgb>

#include "WindowState.h"

// The RGB value of a palette index (the classic 16-colour palette).
QRgb PaletteColor(ColorIndex index);
