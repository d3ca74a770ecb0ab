// Circle shapes on the drawing area: the outline of the largest circle that
// fits the box, centred in it, stroked centred on that circle.
#include <QPainter>
#include <QTest>

#include "OverlayPainting.h"

namespace {

using Span = QPair<int, int>;  // first and last pixel

// The pixels the shape paints, as the drawing area paints it.
QImage Painted(const OverlayShape& shape, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Paint(painter, shape);
    return image;
}

// The first and last painted pixel of a row or a column.
Span Extent(const QImage& image, bool alongRow, int at) {
    const int n = alongRow ? image.width() : image.height();
    int first = -1, last = -1;
    for (int i = 0; i < n; ++i) {
        const QRgb c = alongRow ? image.pixel(i, at) : image.pixel(at, i);
        if (c == qRgb(255, 255, 255)) continue;
        if (first < 0) first = i;
        last = i;
    }
    return {first, last};
}

}  // namespace

class OverlayShapesTest : public QObject {
    Q_OBJECT
private slots:
    void outline_data();
    void outline();
};

void OverlayShapesTest::outline_data() {
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<int>("width");
    QTest::addColumn<Span>("across");     // painted columns on the centre row
    QTest::addColumn<Span>("down");       // painted rows on the centre column
    QTest::addColumn<Span>("ringBelow");  // the ring's rows below the centre
    // The eraser cursor: a circle 15 px across in a 15 x 41 box, the box's
    // middle 15 rows.
    QTest::newRow("eraser-cursor") << QRectF(100, 200, 15, 41) << 1 << qMakePair(100, 114)
                                   << qMakePair(213, 227) << qMakePair(227, 227);
    // An odd width is centred on pixel centres: 3 px on the circle of a
    // 41 px box reach one pixel beyond it on either side.
    QTest::newRow("odd-width") << QRectF(100, 100, 41, 41) << 3 << Span(99, 141) << Span(99, 141)
                               << Span(139, 141);
    // The figure's circle, radius 260 around (400, 325): its 4 px ring is
    // stroked 258 to 262 px from the centre, half of it outside the box.
    QTest::newRow("figure-circle") << QRectF(140, 65, 520, 520) << 4 << qMakePair(138, 661)
                                   << qMakePair(63, 586) << qMakePair(583, 586);
}

void OverlayShapesTest::outline() {
    QFETCH(QRectF, box);
    QFETCH(int, width);
    QFETCH(Span, across);
    QFETCH(Span, down);
    QFETCH(Span, ringBelow);
    OverlayShape shape;
    shape.Left = float(box.left());
    shape.Top = float(box.top());
    shape.Width = float(box.width());
    shape.Height = float(box.height());
    shape.BorderWidth = width;
    shape.BorderColor = RgbOf(0, 0, 0);
    const QImage image = Painted(shape, QSize(820, 660));
    const QPoint centre(int(box.center().x()), int(box.center().y()));
    QCOMPARE(Extent(image, true, centre.y()), across);
    QCOMPARE(Extent(image, false, centre.x()), down);
    // Below the centre, the ring's rows.
    QImage below = image.copy(0, centre.y() + 1, image.width(), image.height() - centre.y() - 1);
    const auto ring = Extent(below, false, centre.x());
    QCOMPARE(qMakePair(ring.first + centre.y() + 1, ring.second + centre.y() + 1), ringBelow);
    // Nothing painted lies outside the box's bounds, which repaints take.
    const QRect bounds = RectOf(shape.Bounds()).toAlignedRect();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!bounds.contains(x, y)) QCOMPARE(image.pixel(x, y), qRgb(255, 255, 255));
}

QTEST_MAIN(OverlayShapesTest)
#include "test_overlay_shapes.moc"
