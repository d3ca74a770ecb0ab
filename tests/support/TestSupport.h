#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>
#include <memory>

#include "Form1.h"
#include "print/TestPrint.h"

// A freshly loaded window that prints with `print`, shown offscreen.
std::unique_ptr<Form1> MakeWindow(PrintService& print);
// The same, printing with TestPrint().
inline std::unique_ptr<Form1> MakeWindow() { return MakeWindow(TestPrint()); }

// What gamen shows now: raster and overlays.
QImage RenderGamen(Form1& window);

// Points the printing service at a socket in `scratch` where none listens, so
// that no printer is found, whatever the machine has set up.
void UseNoPrintingService(const QTemporaryDir& scratch);
