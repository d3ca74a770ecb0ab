#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QRegion>

// Images drawn so that the painter never waits on another thread. Qt's raster
// engine hands a draw of many rows that it cannot copy whole (under a clip of
// several rectangles, or scaled smoothly) to a pool of helper threads and
// waits for them; a helper that could not start, the system being out of
// memory or threads, would keep the window waiting for ever.

// Copies the pixels of `image`, a Format_RGB32 raster of `scale` device
// pixels per logical pixel, that cover `logical` into the painter's device
// image as they are, where that device is an image of 32-bit pixels at the
// raster's resolution, unclipped but by the system: the window's backing
// store. The raster's corner goes to the device pixel where Qt rounds it.
// False, having done nothing, elsewhere.
bool CopyIntoDeviceImage(QPainter& painter, const QImage& image, double scale,
                         const QRegion& logical);

// painter.drawImage(target, image, source), one band of rows at a time, each
// few enough that the raster engine draws it itself. The whole of `source` is
// drawn each time, clipped to the band, so smooth scaling shows no seams.
void DrawImageInBands(QPainter& painter, const QRectF& target, const QImage& image,
                      const QRectF& source);
