#pragma once

#include <QByteArray>
#include <QImage>

class DrawingArea;

// A picture of the figure for a worksheet or a slide: the drawing area as it
// shows it, its raster with every overlay painted on it (circle, radii,
// chords, point names, marks, memo strokes, traces, straight lines, grid,
// the name line, the eraser's circle where shown), and nothing around it:
// not the frame, not the readouts beside it, not the keyboard's focus mark.
// It has `ratio` device pixels per logical pixel, and says so in its
// resolution, so that it is placed at the area's size and stays sharp. The
// raster's pixels go into it as they are; where the area's corner falls
// inside a device pixel of the window (at a fractional ratio), the overlays
// are drawn on the picture's own whole pixels.
QImage FigurePicture(DrawingArea& area, double ratio);
// At the ratio of the area's screen.
QImage FigurePicture(DrawingArea& area);

// The picture as a PNG file's bytes; empty where it cannot be written.
QByteArray PngOf(const QImage& picture);
