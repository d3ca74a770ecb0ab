#include "FigurePicture.h"

#include <QBuffer>
#include <QImageWriter>
#include <cmath>

#include "DrawingArea.h"

namespace {

// A logical pixel is 1/96 inch, as on the screen.
constexpr double kDotsPerMetreAtRatio1 = 96 / 0.0254;

}  // namespace

QImage FigurePicture(DrawingArea& area, double ratio) {
    if (!(ratio > 0)) ratio = 1;
    // As many device pixels as the area's raster has at that ratio.
    const QSize size(int(std::lround(area.width() * ratio)),
                     int(std::lround(area.height() * ratio)));
    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull()) return picture;
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    area.PaintFigure(picture);
    const int dots = int(std::lround(kDotsPerMetreAtRatio1 * ratio));
    picture.setDotsPerMeterX(dots);
    picture.setDotsPerMeterY(dots);
    return picture;
}

QImage FigurePicture(DrawingArea& area) { return FigurePicture(area, area.devicePixelRatioF()); }

QByteArray PngOf(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (picture.isNull() || !writer.write(picture)) return {};
    return bytes;
}
