#pragma once

#include <QImage>
#include <memory>

#include "PixelBuffer.h"
#include "Raster.h"

// The core's pixels as Qt's images, without a copy: the buffer's layout is
// Format_RGB32's. ShownCopy.h says how the first paint shows the raster so,
// and why that is safe.

// A read-only image of `pixels` that keeps them alive as long as it or a
// copy of it lives. Qt never writes through it: a write to it (bits(), a
// painter) gives the image a copy of its own. A null image for null pixels.
QImage ImageOf(std::shared_ptr<PixelBuffer> pixels);
// The raster's pixels as they stand, held as SharePixels() holds them: the
// raster's next write goes to a copy of its own, so the image stays as it
// was, as a snapshot would.
inline QImage ImageOf(const Raster& raster) { return ImageOf(raster.SharePixels()); }

// An image that writes into `pixels` themselves, for a painter that is to
// fill them; it must go before the pixels do and before anything else
// reads or writes them.
QImage WritableImageOf(PixelBuffer& pixels);
