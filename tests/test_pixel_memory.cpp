#include <QFile>
#include <QtTest>
#include <optional>

#include "PixelMemory.h"
#include "Raster.h"

namespace {

constexpr QRgb kWhite = 0xffffffff, kRed = 0xffd02020;

// Whether the system hands out huge pages to memory that asks for them, and
// the build asks (under AddressSanitizer it does not).
bool HugePagesOffered() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#endif
    QFile f("/sys/kernel/mm/transparent_hugepage/enabled");
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray modes = f.readAll();
    return modes.contains("[always]") || modes.contains("[madvise]");
}

// What the kernel says of the mapping that holds `address`: whether its
// pages may be huge; nothing when it does not say.
std::optional<bool> HugePageEligible(const void* address) {
    QFile f("/proc/self/smaps");
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const auto at = reinterpret_cast<quintptr>(address);
    bool inside = false;
    for (const QByteArray& line : f.readAll().split('\n')) {
        // A mapping's first line starts with its range, "from-to"; the lines
        // of its fields with a name and a colon.
        const QByteArray first = line.left(line.indexOf(' '));
        if (first.endsWith(':')) {
            if (inside && first == "THPeligible:") return line.mid(12).trimmed() == "1";
            continue;
        }
        const QList<QByteArray> range = first.split('-');
        bool ok1 = false, ok2 = false;
        const quintptr from = range.value(0).toULongLong(&ok1, 16);
        const quintptr to = range.value(1).toULongLong(&ok2, 16);
        inside = range.size() == 2 && ok1 && ok2 && from <= at && at < to;
    }
    return std::nullopt;
}

int CountOf(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
}

}  // namespace

class TestPixelMemory : public QObject {
    Q_OBJECT

private slots:
    void newImageIsWhiteAndWritableInPlace_data();
    void newImageIsWhiteAndWritableInPlace();
    void emptySizesGiveNullImages();
    void copyKeepsEveryPixel_data();
    void copyKeepsEveryPixel();
    void largeImagesMayUseHugePages();
    void rasterWrittenAfterTheScreenSharedItMovesToItsOwnMemory();
};

void TestPixelMemory::newImageIsWhiteAndWritableInPlace_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("one-pixel") << QSize(1, 1);
    QTest::newRow("small-odd") << QSize(37, 11);
    QTest::newRow("area-at-1") << QSize(804, 628);
    QTest::newRow("area-at-1.5") << QSize(1206, 942);
    QTest::newRow("area-at-2") << QSize(1608, 1256);
    QTest::newRow("one-wide-row") << QSize(300000, 1);
}

void TestPixelMemory::newImageIsWhiteAndWritableInPlace() {
    QFETCH(QSize, size);
    QImage image = NewPixelImage(size.width(), size.height());
    QCOMPARE(image.size(), size);
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QCOMPARE(image.bytesPerLine(), qsizetype(size.width()) * 4);
    QCOMPARE(CountOf(image, kWhite), size.width() * size.height());
    // Writing needs no copy of the pixels.
    const uchar* before = image.constBits();
    image.setPixel(size.width() - 1, size.height() - 1, kRed);
    QCOMPARE(image.constBits(), before);
    QCOMPARE(image.pixel(size.width() - 1, size.height() - 1), kRed);
}

void TestPixelMemory::emptySizesGiveNullImages() {
    QVERIFY(NewPixelImage(0, 10).isNull());
    QVERIFY(NewPixelImage(10, 0).isNull());
    QVERIFY(NewPixelImage(-5, -5).isNull());
    QVERIFY(CopyToPixelImage(QImage()).isNull());
}

void TestPixelMemory::copyKeepsEveryPixel_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QImage::Format>("format");
    QTest::newRow("small-rgb32") << QSize(41, 23) << QImage::Format_RGB32;
    QTest::newRow("large-rgb32") << QSize(1608, 1256) << QImage::Format_RGB32;
    QTest::newRow("large-argb32") << QSize(1206, 942) << QImage::Format_ARGB32;
    QTest::newRow("small-rgb888") << QSize(41, 23) << QImage::Format_RGB888;
}

void TestPixelMemory::copyKeepsEveryPixel() {
    QFETCH(QSize, size);
    QFETCH(QImage::Format, format);
    QImage picture(size, format);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 7 & 255, y * 13 & 255, (x ^ y) & 255));
    const QImage copy = CopyToPixelImage(picture);
    QCOMPARE(copy.format(), QImage::Format_RGB32);
    QCOMPARE(copy, picture.convertToFormat(QImage::Format_RGB32));
    QVERIFY(copy.constBits() != picture.constBits());
}

void TestPixelMemory::largeImagesMayUseHugePages() {
    if (!HugePagesOffered()) QSKIP("this system gives no huge pages");
    const QImage large = NewPixelImage(1608, 1256);
    const std::optional<bool> eligible = HugePageEligible(large.constBits());
    if (!eligible.has_value()) QSKIP("the kernel does not tell which memory may be huge");
    QVERIFY(*eligible);
    // The copy that re-making a raster at a new ratio starts from too.
    const QImage copy = CopyToPixelImage(large);
    QVERIFY(HugePageEligible(copy.constBits()).value_or(false));
}

// The screen shows the raster through its own pixels until the raster is
// next written; the raster then goes on in a copy of the same kind of memory.
void TestPixelMemory::rasterWrittenAfterTheScreenSharedItMovesToItsOwnMemory() {
    Raster raster(804, 628, 2);
    const QImage shown = raster.image();
    QCOMPARE(shown.constBits(), raster.image().constBits());
    raster.SetDrawWidth(3);
    raster.Segment(10, 10, 700, 500, kRed);
    QVERIFY(raster.image().constBits() != shown.constBits());
    QCOMPARE(CountOf(shown, kWhite), shown.width() * shown.height());
    QVERIFY(CountOf(raster.image(), kRed) > 5000);
    const std::optional<bool> eligible = HugePageEligible(raster.image().constBits());
    if (HugePagesOffered() && eligible.has_value()) QVERIFY(*eligible);
}

QTEST_GUILESS_MAIN(TestPixelMemory)
#include "test_pixel_memory.moc"
