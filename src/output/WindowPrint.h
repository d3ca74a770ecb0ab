#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

// Gives the printer a print goes to, or null with the reason in `problem`.
using PrinterSource = std::function<std::unique_ptr<QPrinter>(QString* problem)>;

// The scale of the printed picture of a window shown at device pixel ratio
// `ratio`: at least 2, and a whole multiple of the ratio, so that each pixel
// of the drawing area's raster, which holds the screen's pixels, becomes a
// whole number of the picture's: 2 at ratios 1 and 2, 3 at 1.5.
double PictureScale(double ratio);

// The window as the screen shows it, controls, drawing area and overlays
// included, rendered once at `scale` times its size. The drawing area paints
// its overlays as last refreshed.
QImage WindowPicture(QWidget& window, double scale);

// Prints `window` on one landscape page of `printer`, scaled to fit keeping
// its aspect ratio, and ends the job. Returns why it could not, or an empty
// text. Changes nothing in the window.
QString PrintWindow(QWidget& window, QPrinter& printer);

// Prints `window` as PrintWindow does on the printer `source` gives. A
// source that gives no printer and no reason reports the missing printer.
QString PrintOn(QWidget& window, const PrinterSource& source);

// A source that prints into a PDF file at `path` instead of a printer.
PrinterSource PdfFile(const QString& path);
