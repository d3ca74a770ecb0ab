// The drawing area on a screen of ratio 3 when memory for its pixels runs
// short: its raster takes the best ratio memory allows, is written in place
// once the screen has let go of the pixels it shared, and where not even
// ratio 1 can be had the program says so and ends.
#include <QApplication>
#include <QProcess>
#include <QtTest>
#include <cstring>
#include <random>

#include "DrawingArea.h"
#include "PixelMemory.h"
#include "RandomPainting.h"
#include "RasterImage.h"
#include "RepaintGrid.h"
#include "Start.h"

namespace {

constexpr double kScreenRatio = 3;
constexpr QRgb kWhitePixel = 0xffffffff, kRedPixel = 0xffff0000;
// Run as a program of its own, the test makes an area with no memory at all.
constexpr char kAreaWithoutMemory[] = "--area-without-memory";

// Memory for `images` pixel images refused for as long as it lives.
struct Refusals {
    explicit Refusals(int images) { RefusePixelMemory(images); }
    ~Refusals() { RefusePixelMemory(0); }
};

// A wide red stroke across the area, from (100, 150) to (600, 150).
void PaintStroke(DrawingArea& area) {
    area.raster().SetDrawWidth(9);
    area.raster().Segment(100, 150, 600, 150, kRedPixel);
    area.Refresh();
}

// What the area shows, in device pixels of the screen.
QImage Shown(DrawingArea& area) {
    return area.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class ShortOfMemoryTest : public QObject {
    Q_OBJECT
private slots:
    void firstRasterTakesTheBestRatioMemoryAllows_data() {
        QTest::addColumn<int>("refused");
        QTest::addColumn<double>("ratio");
        QTest::newRow("enough") << 0 << 3.0;
        QTest::newRow("not-for-3") << 1 << 2.0;
        QTest::newRow("not-for-3-or-2") << 2 << 1.0;
    }
    void firstRasterTakesTheBestRatioMemoryAllows() {
        QFETCH(int, refused);
        QFETCH(double, ratio);
        std::unique_ptr<Gamen> gamen;
        {
            Refusals refusals(refused);
            gamen = std::make_unique<Gamen>(804, 628, kScreenRatio);
        }
        auto area = std::make_unique<DrawingArea>(*gamen);
        const Raster& r = area->raster();
        QCOMPARE(r.Scale(), ratio);
        QCOMPARE(ImageOf(r).size(), QSize(804, 628) * ratio);
        // Shown, it keeps that ratio rather than ask for the screen's again
        // at every paint, and the screen shows it enlarged.
        area->show();
        QVERIFY(QTest::qWaitForWindowExposed(area.get()));
        PaintStroke(*area);
        QCOMPARE(area->raster().Scale(), ratio);
        const QImage shown = Shown(*area);
        QCOMPARE(shown.size(), QSize(804, 628) * kScreenRatio);
        for (int x : {200, 350, 500}) {
            QCOMPARE(shown.pixel(QPoint(x, 150) * kScreenRatio), kRedPixel);
            QCOMPARE(shown.pixel(QPoint(x, 170) * kScreenRatio), kWhitePixel);
        }
    }

    void remadeAtTheBestRatioMemoryAllows_data() {
        QTest::addColumn<double>("asked");
        QTest::addColumn<int>("refused");
        QTest::addColumn<double>("ratio");
        QTest::newRow("to-1.5") << 1.5 << 0 << 1.5;
        QTest::newRow("to-1.5-refused") << 1.5 << 1 << 1.0;
        QTest::newRow("to-2.5-twice-refused") << 2.5 << 2 << 1.0;
        // Rather than a ratio below the one it has, the raster keeps its own.
        QTest::newRow("to-4-refused") << 4.0 << 1 << 3.0;
        QTest::newRow("to-2-all-refused") << 2.0 << 100 << 3.0;
    }
    // A new ratio of the screen: the raster is made again at the best ratio
    // memory allows, keeping what was drawn.
    void remadeAtTheBestRatioMemoryAllows() {
        QFETCH(double, asked);
        QFETCH(int, refused);
        QFETCH(double, ratio);
        Form form(kScreenRatio);
        Form1_Load(form);
        DrawingArea area(form);
        PaintStroke(area);
        {
            // The first image asked for is the check whether the raster holds
            // the marks alone; refused too, it holds more, and what was drawn
            // goes along.
            Refusals refusals(refused == 0 ? 0 : refused + 1);
            area.SetScale(asked);
        }
        const Raster& r = area.raster();
        QCOMPARE(r.Scale(), ratio);
        QCOMPARE(ImageOf(r).size(), QSize(804, 628) * ratio);
        for (int x : {200, 350, 500}) {
            QCOMPARE(qRed(ImageOf(r).pixel(DevicePixel(QPointF(x, 150), ratio))), 255);
            QCOMPARE(ImageOf(r).pixel(DevicePixel(QPointF(x, 170), ratio)), kWhitePixel);
        }
        // It goes on painting at that ratio.
        area.raster().SetDrawWidth(1);
        area.raster().Segment(10, 400, 700, 400, kRedPixel);
        QCOMPARE(ImageOf(r).pixel(DevicePixel(QPointF(300, 400), ratio)), kRedPixel);
    }

    // The first paint shows the raster through its own pixels; with no
    // memory for a copy of its own when it is next written, the screen lets
    // go of them and the raster is written in place, time after time.
    void writtenInPlaceWithoutMemoryForACopy() {
        Gamen gamen(240, 180, kScreenRatio);
        DrawingArea area(gamen);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        Raster& r = area.raster();
        const uchar* const pixels = ImageOf(r).constBits();
        std::mt19937 rng{7};
        for (int step = 0; step < 40; ++step) {
            {
                Refusals refusals(1 << 20);
                PaintAtRandom(area, rng);
                area.Refresh();
            }
            QCOMPARE(ImageOf(r).constBits(), pixels);
            QVERIFY2(Shown(area) == ImageOf(r), qPrintable(QString("step %1").arg(step)));
        }
    }

    void endsWhenNotEvenRatioOneCanBeHad() {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {kAreaWithoutMemory});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 1);
        // Its last two lines, after whatever Qt may have said on starting.
        const QList<QByteArray> lines = child.readAllStandardError().trimmed().split('\n');
        QVERIFY(lines.size() >= 2);
        QVERIFY(
            QString::fromUtf8(lines[lines.size() - 2]).contains(QStringLiteral(u"メモリが足りず")));
        QVERIFY(lines.back().startsWith("inscribed-angle: not enough memory"));
        QVERIFY(child.readAllStandardOutput().isEmpty());
    }
};

int main(int argc, char* argv[]) {
    // Before the application exists, as a projector's setting would be.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(kScreenRatio));
    QApplication app(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], kAreaWithoutMemory) == 0) {
        RefusePixelMemory(1 << 20);
        Gamen gamen(804, 628, kScreenRatio);
        return 0;
    }
    ShortOfMemoryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_short_of_memory.moc"
