#pragma once

#include <QImage>
#include <QString>

class QPrinter;
class QWidget;

// The window as the screen shows it, controls, drawing area and overlays
// included, rendered once at `scale` times its size. The drawing area paints
// its overlays as last refreshed.
QImage WindowPicture(QWidget& window, double scale);

// Prints `window` on one landscape page of `printer`, scaled to fit keeping
// its aspect ratio, and ends the job. Returns why it could not, or an empty
// text. Changes nothing in the window.
QString PrintWindow(QWidget& window, QPrinter& printer);
