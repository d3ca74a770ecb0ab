// The desktop's resampling of the kept drawing at a new pixel ratio:
// scaled a band of rows at a time, the picture is the one a single smooth
// draw of it by Qt gives, with no seams where the bands meet; and the
// read-only wrap of the core's pixels that Qt paints from.
#include <QPainter>
#include <QtTest>

#include "PixelBuffer.h"
#include "QtResampler.h"
#include "RasterImage.h"

class TestQtResampler : public QObject {
    Q_OBJECT

private slots:
    void scaledCopyIsOneSmoothDraw_data() {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::newRow("area-1-to-1.5") << QSize(804, 628) << QSize(1206, 942);
        QTest::newRow("area-1-to-2") << QSize(804, 628) << QSize(1608, 1256);
        QTest::newRow("area-2-to-1.5") << QSize(1608, 1256) << QSize(1206, 942);
        QTest::newRow("small-odd") << QSize(37, 11) << QSize(81, 23);
    }
    void scaledCopyIsOneSmoothDraw() {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        PixelBuffer picture = UndefinedPixels(from.width(), from.height());
        for (int y = 0; y < from.height(); ++y)
            for (int x = 0; x < from.width(); ++x)
                picture.Row(y)[x] = qRgb(x * 7 & 255, y * 13 & 255, (x ^ y) & 255);
        QImage expected(to, QImage::Format_RGB32);
        {
            QPainter painter(&expected);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(QPointF(0, 0), QSizeF(to)),
                              ImageOf(std::make_shared<PixelBuffer>(CopyOfPixels(picture))));
        }
        PixelBuffer scaled = UndefinedPixels(to.width(), to.height());
        QtResampling().Resample(picture, scaled);
        QVERIFY(WritableImageOf(scaled) == expected);
    }

    // Qt reads the core's pixels in place and never writes them: a write to
    // the image goes to a copy of its own, and the image holds the pixels
    // as long as it lives.
    void wrapIsReadOnlyAndHoldsThePixels() {
        auto pixels = std::make_shared<PixelBuffer>(WhitePixels(40, 30));
        const uint8_t* const bits = pixels->Bits();
        QImage image = ImageOf(pixels);
        QCOMPARE(image.constBits(), bits);
        QCOMPARE(image.format(), QImage::Format_RGB32);
        QCOMPARE(pixels.use_count(), 2);
        image.setPixel(3, 4, 0xffff0000);
        QVERIFY(image.constBits() != bits);
        QCOMPARE(pixels->Pixel(3, 4), 0xffffffffu);
        QImage again = ImageOf(pixels);
        std::weak_ptr<PixelBuffer> watch = pixels;
        pixels.reset();
        QVERIFY(!watch.expired());
        QCOMPARE(again.pixel(0, 0), 0xffffffffu);
        again = QImage();
        QVERIFY(watch.expired());
    }
};

QTEST_GUILESS_MAIN(TestQtResampler)
#include "test_qt_resampler.moc"
