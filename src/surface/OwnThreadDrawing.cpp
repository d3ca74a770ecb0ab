#include "OwnThreadDrawing.h"

#include <QPaintEngine>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "RepaintGrid.h"

namespace {

// The raster engine splits a batch of 96 spans or more, a span being a row
// of a draw cut by the clip's rectangles; 16 rows stay below that with up to
// five rectangles side by side.
constexpr int kBandRows = 16;

bool OfOpaque32BitPixels(QImage::Format f) {
    // Opaque pixels are the same bytes in each of these.
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
           f == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

bool CopyIntoDeviceImage(QPainter& painter, const QImage& image, double scale,
                         const QRegion& logical) {
    QPaintEngine* const engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.hasClipping() ||
        painter.opacity() != 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        image.format() != QImage::Format_RGB32)
        return false;
    QPaintDevice* const device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) return false;
    auto* const into = static_cast<QImage*>(device);
    // A shared image would be copied at the first write.
    if (!OfOpaque32BitPixels(into->format()) || !into->isDetached()) return false;
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != scale || t.m22() != scale) return false;

    // At a fractional ratio the area's corner may fall inside a device pixel
    // of the window: the raster goes onto the window's pixels as Qt rounds
    // the area's place, as every other way of drawing it does.
    const QPoint offset(int(std::floor(t.dx() + 0.5)), int(std::floor(t.dy() + 0.5)));
    QRegion copied;
    for (const QRect& r : logical)
        copied += (DeviceRect(r, scale) & image.rect()).translated(offset);
    copied &= into->rect();
    // What the window system has the widget paint: the exposed part of it,
    // without what lies above it.
    const QRegion system = engine->systemClip();
    if (!system.isEmpty()) copied &= system;

    uchar* const to = into->bits();
    const qsizetype toLine = into->bytesPerLine(), fromLine = image.bytesPerLine();
    for (const QRect& d : copied) {
        const uchar* from = image.constScanLine(d.top() - offset.y()) + (d.left() - offset.x()) * 4;
        uchar* row = to + d.top() * toLine + qsizetype(d.left()) * 4;
        for (int y = 0; y < d.height(); ++y, from += fromLine, row += toLine)
            std::memcpy(row, from, size_t(d.width()) * 4);
    }
    return true;
}

void DrawImageInBands(QPainter& painter, const QRectF& target, const QImage& image,
                      const QRectF& source) {
    if (target.isEmpty() || source.isEmpty()) return;
    const QTransform t = painter.deviceTransform();
    // A band in the painter's units; the engine rounds its edges to whole
    // device pixels alike on both sides, so the bands tile the target.
    const double band = kBandRows / std::max(std::hypot(t.m12(), t.m22()), 1e-6);
    for (double top = target.top(); top < target.bottom(); top += band) {
        painter.save();
        painter.setClipRect(
            QRectF(target.left(), top, target.width(), std::min(band, target.bottom() - top)),
            Qt::IntersectClip);
        painter.drawImage(target, image, source);
        painter.restore();
    }
}
