#include <sys/resource.h>
#include <unistd.h>

#include <QFile>
#include <QPainter>
#include <QtTest>
#include <cstdlib>
#include <functional>
#include <new>
#include <optional>

#include "PixelMemory.h"
#include "Raster.h"

// Allocations of at least this many bytes fail while it is set, as they
// would with memory run out.
static size_t refuseNewFrom = SIZE_MAX;

void* operator new(size_t bytes) {
    if (bytes >= refuseNewFrom) throw std::bad_alloc();
    if (void* p = std::malloc(bytes ? bytes : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr QRgb kWhite = 0xffffffff, kRed = 0xffd02020, kBlack = 0xff000000;

// Memory for pixels refused for as long as it lives.
struct NoPixelMemory {
    NoPixelMemory() { RefusePixelMemory(1 << 20); }
    ~NoPixelMemory() { RefusePixelMemory(0); }
};

// While it lives, the process may map `spare` bytes more than it has: any
// larger allocation fails, the program's and Qt's alike, as when memory has
// run out.
class AddressSpaceCap {
public:
    explicit AddressSpaceCap(size_t spare) {
        QFile statm("/proc/self/statm");
        const bool read = statm.open(QIODevice::ReadOnly);
        const size_t mapped = read ? statm.readAll().split(' ').value(0).toULongLong() : 0;
        getrlimit(RLIMIT_AS, &saved_);
        rlimit cap = saved_;
        cap.rlim_cur = mapped * size_t(sysconf(_SC_PAGESIZE)) + spare;
        capped_ = read && mapped > 0 && setrlimit(RLIMIT_AS, &cap) == 0;
    }
    ~AddressSpaceCap() { setrlimit(RLIMIT_AS, &saved_); }
    bool Capped() const { return capped_; }

private:
    rlimit saved_{};
    bool capped_ = false;
};

// One way of writing a raster.
using Write = std::function<void(Raster&)>;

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
    void scaledCopyIsOneSmoothDraw_data();
    void scaledCopyIsOneSmoothDraw();
    void refusedMemoryGivesNullImages();
    void sharedRasterWithoutMemoryForACopy_data();
    void sharedRasterWithoutMemoryForACopy();
    void fillWithoutScratchMemoryStops();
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

void TestPixelMemory::scaledCopyIsOneSmoothDraw_data() {
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    QTest::newRow("area-1-to-1.5") << QSize(804, 628) << QSize(1206, 942);
    QTest::newRow("area-1-to-2") << QSize(804, 628) << QSize(1608, 1256);
    QTest::newRow("area-2-to-1.5") << QSize(1608, 1256) << QSize(1206, 942);
    QTest::newRow("small-odd") << QSize(37, 11) << QSize(81, 23);
}

// Scaled a band of rows at a time, the picture is the one a single smooth
// draw of it gives: no seams where the bands meet.
void TestPixelMemory::scaledCopyIsOneSmoothDraw() {
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    QImage picture(from, QImage::Format_RGB32);
    for (int y = 0; y < from.height(); ++y)
        for (int x = 0; x < from.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 7 & 255, y * 13 & 255, (x ^ y) & 255));
    QImage expected(to, QImage::Format_RGB32);
    {
        QPainter painter(&expected);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(to)), picture);
    }
    const QImage scaled = ScaledToPixelImage(picture, to);
    QCOMPARE(scaled.format(), QImage::Format_RGB32);
    QVERIFY(scaled == expected);
}

void TestPixelMemory::refusedMemoryGivesNullImages() {
    const QImage picture = NewPixelImage(100, 100);
    RefusePixelMemory(3);
    QVERIFY(NewPixelImage(1608, 1256).isNull());  // neither mapped nor on the heap
    QVERIFY(CopyToPixelImage(picture).isNull());
    QVERIFY(ScaledToPixelImage(picture, QSize(150, 150)).isNull());
    // Used up.
    QCOMPARE(NewPixelImage(10, 10).size(), QSize(10, 10));
}

void TestPixelMemory::sharedRasterWithoutMemoryForACopy_data() {
    QTest::addColumn<Write>("write");
    QTest::addColumn<bool>("letGo");
    const std::pair<const char*, Write> writes[] = {
        {"clear", [](Raster& r) { r.Clear(); }},
        {"fill-red", [](Raster& r) { r.Fill(kRed); }},
        {"clear-ink", [](Raster& r) { r.ClearInk(); }},
        {"thin-segment", [](Raster& r) { r.Segment(5, 5, 700, 500, kRed); }},
        {"wide-segment",
         [](Raster& r) {
             r.SetDrawWidth(9);
             r.Segment(5, 500, 700, 5, kRed);
         }},
        {"circle", [](Raster& r) { r.Circle(400, 300, 50, kRed); }},
        {"flood-fill",
         [](Raster& r) {
             r.SetFillSolid(true);
             r.SetFillColor(kRed);
             r.FloodFill(300, 300, kBlack);
         }},
        {"line-between",
         [](Raster& r) {
             r.LineBetween({3, 4}, {1500, 900}, kRed);
         }},
        {"circle-around",
         [](Raster& r) {
             r.CircleAround({800, 600}, 90, kRed);
         }},
    };
    for (const auto& [name, write] : writes) {
        QTest::addRow("%s", name) << write << false;
        QTest::addRow("%s-let-go", name) << write << true;
    }
}

// The screen shares the raster's pixels until the raster is next written;
// with no memory left for a copy of its own, the raster is written in place
// once the screen lets go of them, and is not written at all while they stay
// shared.
void TestPixelMemory::sharedRasterWithoutMemoryForACopy() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer maps more than any cap would leave");
#endif
    QFETCH(Write, write);
    QFETCH(bool, letGo);
    // 32 MB of pixels, more than the cap leaves.
    const auto start = [](Raster& r) { r.Circle(300, 300, 100, kBlack); };
    Raster expected(804, 628, 4);
    start(expected);
    write(expected);

    Raster r(804, 628, 4);
    start(r);
    QImage shown = r.image();
    const QImage before = shown.copy();
    const uchar* const pixels = shown.constBits();
    int letGoes = 0;
    if (letGo)
        r.NoMemoryToUnshare = [&] {
            ++letGoes;
            shown = QImage();
        };
    {
        // The raster's own memory refused for certain, and Qt's copy too.
        NoPixelMemory none;
        AddressSpaceCap cap(size_t(16) << 20);
        QVERIFY(cap.Capped());
        write(r);
    }
    QCOMPARE(r.image().constBits(), pixels);
    if (letGo) {
        QCOMPARE(letGoes, 1);
        QVERIFY(r.image() == expected.image());
    } else {
        QVERIFY(r.image() == before);
        QVERIFY(shown == before);
    }
}

// The flood fill's scratch memory, kept from fill to fill, grows for a
// raster larger than any filled before; where it cannot, the fill paints
// nothing, and fills again once memory is back.
void TestPixelMemory::fillWithoutScratchMemoryStops() {
    Raster r(2000, 2000, 2);
    r.Circle(1000, 1000, 500, kBlack);
    r.SetFillSolid(true);
    r.SetFillColor(kRed);
    const QImage before = r.image().copy();
    refuseNewFrom = size_t(1) << 20;
    const int refused = r.FloodFill(1000, 1000, kBlack);
    refuseNewFrom = SIZE_MAX;
    QCOMPARE(refused, 0);
    QVERIFY(r.image() == before);
    QVERIFY(r.FloodFill(1000, 1000, kBlack) > 3000000);
    QCOMPARE(r.image().pixel(2000, 2000), kRed);
}

int main(int argc, char* argv[]) {
    // A crash while the address space is capped would leave Qt's stack dump
    // waiting for a debugger that cannot start.
    qputenv("QTEST_DISABLE_STACK_DUMP", "1");
    QCoreApplication app(argc, argv);
    TestPixelMemory test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_pixel_memory.moc"
