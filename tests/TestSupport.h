#pragma once

#include <QColor>
#include <QImage>
#include <memory>

#include "Form1.h"

// A freshly loaded window, shown offscreen.
std::unique_ptr<Form1> MakeWindow();

// What gamen shows now: raster and overlays.
QImage RenderGamen(Form1& window);
