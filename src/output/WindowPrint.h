#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QPageLayout;
class QPrinter;
class QWidget;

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

// The same page as a PDF document in memory, laid out on `page` (turned to
// landscape), as the printing service is sent it. Empty, and why in
// `problem`, when it could not be made.
QByteArray WindowPdf(QWidget& window, const QPageLayout& page, QString* problem);
