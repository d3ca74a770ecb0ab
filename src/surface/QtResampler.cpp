#include "QtResampler.h"

#include <QPainter>

#include "OwnThreadDrawing.h"
#include "PixelBuffer.h"

void QtResampler::Resample(const PixelBuffer& from, PixelBuffer& to) {
    // Read-only, so nothing of it is written; `to` is filled in place.
    const QImage source(from.Bits(), from.width(), from.height(), qsizetype(from.Stride()),
                        QImage::Format_RGB32);
    QImage target(to.Bits(), to.width(), to.height(), qsizetype(to.Stride()), QImage::Format_RGB32);
    if (source.isNull() || target.isNull()) return;
    // Every pixel of it is drawn.
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    DrawImageInBands(painter, QRectF(QPointF(0, 0), QSizeF(target.size())), source,
                     QRectF(source.rect()));
}

QtResampler& QtResampling() {
    static QtResampler resampler;
    return resampler;
}
