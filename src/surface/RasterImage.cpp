/*
 * Wraps buffers as images; a heap-allocated shared_ptr travels with the read-only one as its
 * cleanup argument.
 */
#include "RasterImage.h"

#include <utility>

namespace {

void LetGo(void* held) { delete static_cast<std::shared_ptr<PixelBuffer>*>(held); }

}  // namespace

QImage ImageOf(std::shared_ptr<PixelBuffer> pixels) {
    if (!pixels || pixels->IsNull()) return {};
    // Bound before the move below empties `pixels`; `held` keeps the buffer alive.
    const PixelBuffer& p = *pixels;
    auto* held = new std::shared_ptr<PixelBuffer>(std::move(pixels));
    QImage image(static_cast<const uchar*>(p.Bits()), p.width(), p.height(), qsizetype(p.Stride()),
                 QImage::Format_RGB32, LetGo, held);
    // No image exists to call LetGo, so the reference is dropped here.
    if (image.isNull()) LetGo(held);
    return image;
}

QImage WritableImageOf(PixelBuffer& pixels) {
    if (pixels.IsNull()) return {};
    return QImage(static_cast<uchar*>(pixels.Bits()), pixels.width(), pixels.height(),
                  qsizetype(pixels.Stride()), QImage::Format_RGB32);
}
