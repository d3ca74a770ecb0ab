// The window on a projector or high-DPI screen, at a device pixel ratio of 2:
// twice the pixels, the raster holds the screen's own pixels and is shown one
// to one, the marks land where the figure puts them with edges at device
// resolution, memo strokes are twice as wide in device pixels, pointer
// positions arrive in logical pixels, and text is drawn at the finer
// resolution.
#include <QApplication>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <random>
#include <vector>

#include "FigureSteps.h"
#include "MemoPen.h"
#include "Palette.h"
#include "PlainPoints.h"
#include "PointerEvents.h"
#include "RandomPainting.h"
#include "RasterImage.h"
#include "RepaintGrid.h"
#include "SectorDistance.h"
#include "Sectors.h"
#include "SegmentDistance.h"
#include "TestSupport.h"
#include "WindowPrint.h"
#include "WindowTest.h"

namespace {

constexpr int kScale = 2;
const QPoint kGamenAt(8, 48);        // gamen's place in the window
const QPointF kArcMiddle(400, 585);  // the middle of the arc AB of the start figure

struct Pictures {
    QImage scaled;  // as the screen shows it, device pixels
    QImage plain;   // the same window painted at ratio 1, logical pixels
};

Pictures Take(Form1& window) {
    window.widgets().gamen->Refresh();
    Pictures p;
    p.scaled = window.grab().toImage();
    p.plain = QImage(window.size(), QImage::Format_RGB32);
    window.render(&p.plain);
    return p;
}

// Checks the wedge of `color` at `vertex`: its raster pixels away from its
// edges and from the overlays above it are found near the vertex, their
// centroid lies where a sector of `degrees` opening towards `toward` puts
// it, and each is a 2 x 2 block of that colour in the scaled picture.
void CheckWedge(const Pictures& p, const QImage& raster, QRgb color, QPointF vertex, QPointF toward,
                double degrees) {
    constexpr int kReach = 40, kRadius = 30;  // the wedges' circle outlines
    std::vector<QPoint> inner;
    // Overlays are drawn at device pixels, so their edges may fall half a
    // logical pixel away from where they fall at ratio 1: one pixel of margin.
    // The raster holds device pixels: a logical pixel is of the colour when
    // all of its are.
    const auto is = [&](int x, int y) {
        for (int dy = 0; dy < kScale; ++dy)
            for (int dx = 0; dx < kScale; ++dx) {
                const QPoint d(x * kScale + dx, y * kScale + dy);
                if (!raster.rect().contains(d) || raster.pixel(d) != color) return false;
            }
        return p.plain.pixel(kGamenAt + QPoint(x, y)) == color;
    };
    for (int y = int(vertex.y()) - kReach; y <= int(vertex.y()) + kReach; ++y)
        for (int x = int(vertex.x()) - kReach; x <= int(vertex.x()) + kReach; ++x) {
            bool interior = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) interior = interior && is(x + dx, y + dy);
            if (interior) inner.push_back({x, y});
        }
    QVERIFY2(inner.size() >= 100, qPrintable(QStringLiteral("%1 inner pixels").arg(inner.size())));

    QPointF sum;
    for (QPoint q : inner) sum += q;
    const QPointF centroid = sum / double(inner.size());
    // A sector's centroid lies 2 r sin(a) / 3a from its apex, a half the opening.
    const double half = degrees / 2 * M_PI / 180;
    const QPointF axis =
        (toward - vertex) / std::hypot(toward.x() - vertex.x(), toward.y() - vertex.y());
    const QPointF expected = vertex + axis * (2 * kRadius * std::sin(half) / (3 * half));
    QVERIFY2(std::hypot(centroid.x() - expected.x(), centroid.y() - expected.y()) <= 4,
             qPrintable(QStringLiteral("centroid (%1, %2), expected (%3, %4)")
                            .arg(centroid.x())
                            .arg(centroid.y())
                            .arg(expected.x())
                            .arg(expected.y())));

    // All of the colour around the vertex, the overlays of that colour too,
    // has the same centre in both pictures, to a quarter of a logical pixel.
    const auto centre = [&](const QImage& image, int scale) {
        QPointF at;
        int n = 0;
        const QPoint origin = (kGamenAt + vertex.toPoint()) * scale;
        for (int y = -kReach * scale; y <= kReach * scale; ++y)
            for (int x = -kReach * scale; x <= kReach * scale; ++x)
                if (image.pixel(origin + QPoint(x, y)) == color) {
                    at += QPointF(x + 0.5, y + 0.5);  // the pixel's centre
                    ++n;
                }
        return at / (double(n) * scale);
    };
    const QPointF shift = centre(p.scaled, kScale) - centre(p.plain, 1);
    QVERIFY2(std::hypot(shift.x(), shift.y()) <= 0.25,
             qPrintable(QStringLiteral("shifted by (%1, %2)").arg(shift.x()).arg(shift.y())));

    int wrong = 0;
    for (QPoint q : inner) {
        const QPoint at = (kGamenAt + q) * kScale;
        for (int dy = 0; dy < kScale; ++dy)
            for (int dx = 0; dx < kScale; ++dx)
                wrong += p.scaled.pixel(at + QPoint(dx, dy)) != color;
    }
    QCOMPARE(wrong, 0);
}

}  // namespace

class HighDpiTest : public WindowTest {
    Q_OBJECT
private slots:
    void windowHasTwiceThePixels();
    void wedgesLieOnTheFigure_data();
    void wedgesLieOnTheFigure();
    void dragArrivesInLogicalPixels();
    void textIsDrawnAtDevicePixels_data();
    void textIsDrawnAtDevicePixels();
    void wedgeEdgesHaveDeviceResolution_data();
    void wedgeEdgesHaveDeviceResolution();
    void thinMemoStrokeIsSixDevicePixelsWide();
    void gamenShowsTheRasterOneToOne_data();
    void gamenShowsTheRasterOneToOne();
    void printHoldsTheRastersPixels_data();
    void printHoldsTheRastersPixels();
    void newRatioKeepsTheDrawing_data();
    void newRatioKeepsTheDrawing();
};

void HighDpiTest::windowHasTwiceThePixels() {
    QCOMPARE(window->devicePixelRatio(), double(kScale));
    QCOMPARE(window->size(), QSize(917, 687));
    const QPixmap shot = window->grab();
    QCOMPARE(shot.devicePixelRatio(), double(kScale));
    QCOMPARE(shot.size(), QSize(1834, 1374));
    QCOMPARE(ImageOf(f().gamen.raster).size(), QSize(1608, 1256));  // inside the frame
    QCOMPARE(f().gamen.raster.Scale(), double(kScale));
}

void HighDpiTest::wedgesLieOnTheFigure_data() {
    QTest::addColumn<QRgb>("color");
    QTest::addColumn<QPointF>("vertex");
    QTest::addColumn<double>("degrees");
    // The start figure: O (400, 325), P at 110, A at 220 and B at 320 degrees.
    QTest::newRow("blue-wedge-at-O") << PaletteColor(kBlue) << QPointF(400, 325) << 100.0;
    QTest::newRow("red-wedge-at-P") << PaletteColor(kRed) << QPointF(311.31, 80.59) << 50.0;
}

void HighDpiTest::wedgesLieOnTheFigure() {
    QFETCH(QRgb, color);
    QFETCH(QPointF, vertex);
    QFETCH(double, degrees);
    // Both wedges open towards the middle of the arc AB.
    CheckWedge(Take(*window), ImageOf(f().gamen.raster), color, vertex, kArcMiddle, degrees);
}

void HighDpiTest::dragArrivesInLogicalPixels() {
    // Through the window, as the platform delivers them: QTest turns these
    // logical positions into device pixels and Qt turns them back.
    QWindow* handle = window->windowHandle();
    QVERIFY(handle);
    const QPoint p = kGamenAt + QPoint(311, 81);
    const double to = 150 * M_PI / 180;
    const QPoint there = kGamenAt + QPoint(int(std::lround(400 + 260 * std::cos(to))),
                                           int(std::lround(325 - 260 * std::sin(to))));
    QTest::mousePress(handle, Qt::LeftButton, {}, p);
    QTest::mouseMove(handle, p + QPoint(-30, 20));
    QTest::mouseMove(handle, there);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, there);
    // The pointer angle converts with 3.14, so 150 degrees reads a little more.
    QVERIFY2(std::abs(f().angleP - 150) < 0.5, qPrintable(QString::number(f().angleP)));
    CheckWedge(Take(*window), ImageOf(f().gamen.raster), PaletteColor(kRed),
               QPointF(f().px, f().py), kArcMiddle, 50);
}

void HighDpiTest::textIsDrawnAtDevicePixels_data() {
    QTest::addColumn<QRect>("box");
    QTest::newRow("button-初期画面") << QRect(824, 8, 81, 33);
    QTest::newRow("title-円周角") << QRect(8, 8, 90, 33);
    QTest::newRow("box-補助線") << QRect(832, 488, 73, 25);
    QTest::newRow("point-name-Ａ") << QRect(kGamenAt + QPoint(166, 496), QSize(30, 30));
}

void HighDpiTest::textIsDrawnAtDevicePixels() {
    QFETCH(QRect, box);
    const QImage scaled = Take(*window).scaled;
    // A picture painted at ratio 1 and enlarged has 2 x 2 blocks of one
    // colour everywhere; text drawn at device pixels has edges inside them.
    int split = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb c = scaled.pixel(x * kScale, y * kScale);
            for (QPoint d : {QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
                if (scaled.pixel(QPoint(x, y) * kScale + d) != c) {
                    ++split;
                    break;
                }
        }
    QVERIFY2(split >= 5, qPrintable(QStringLiteral("%1 split blocks").arg(split)));
}

namespace {

// The 2 x 2 device-pixel blocks of the window's picture, one per logical
// pixel, inside the wedge's bounding box that are part wedge, part white. Blocks
// near the radii and the circle are left out: they are overlays, drawn at
// device pixels whatever the raster holds.
int SplitBlocks(const QImage& scaled, QRgb color, QPointF vertex, QPointF a, QPointF b,
                int radius) {
    QRect box(vertex.toPoint(), QSize(1, 1));
    for (double deg = 0; deg < 360; deg += 0.5) {
        const QPointF q =
            vertex + radius * QPointF(std::cos(deg * M_PI / 180), std::sin(deg * M_PI / 180));
        if (DistanceOutside(vertex, a - vertex, b - vertex, q) == 0)
            box |= QRect(q.toPoint(), QSize(1, 1));
    }
    box |= QRect(
        (vertex + (a - vertex) * (radius / std::hypot(a.x() - vertex.x(), a.y() - vertex.y())))
            .toPoint(),
        QSize(1, 1));
    box |= QRect(
        (vertex + (b - vertex) * (radius / std::hypot(b.x() - vertex.x(), b.y() - vertex.y())))
            .toPoint(),
        QSize(1, 1));
    int split = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QPointF at(x, y);
            const double fromCircle = std::abs(std::hypot(x - 400, y - 325) - 260);
            if (DistanceToSegment(at, vertex, a) < 3 || DistanceToSegment(at, vertex, b) < 3 ||
                fromCircle < 3)
                continue;
            const QPoint d = (kGamenAt + QPoint(x, y)) * kScale;
            int ofColor = 0, white = 0;
            for (QPoint q : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
                ofColor += scaled.pixel(d + q) == color;
                white += scaled.pixel(d + q) == 0xffffffffu;
            }
            // The wedge's own edge: both colours of the raster, nothing else.
            if (ofColor > 0 && white > 0 && ofColor + white == 4) ++split;
        }
    return split;
}

}  // namespace

void HighDpiTest::wedgeEdgesHaveDeviceResolution_data() {
    QTest::addColumn<bool>("atP");
    QTest::newRow("blue-wedge-at-O") << false;
    QTest::newRow("red-wedge-at-P") << true;
}

// Enlarged logical pixels would be 2 x 2 blocks of one colour everywhere in
// the wedge; the wedge's arc, painted at device pixels, cuts through them.
void HighDpiTest::wedgeEdgesHaveDeviceResolution() {
    QFETCH(bool, atP);
    const QImage scaled = Take(*window).scaled;
    const QPointF a(f().ax, f().ay), b(f().bx, f().by);
    const QPointF vertex = atP ? QPointF(f().px, f().py) : QPointF(f().centerX, f().centerY);
    const int split = SplitBlocks(scaled, PaletteColor(atP ? kRed : kBlue), vertex, a, b, 30);
    QVERIFY2(split >= 5, qPrintable(QStringLiteral("%1 split blocks").arg(split)));
}

// The thin red pen is 3 pixels wide: 6 device pixels, in the raster and on
// the screen, across a level stroke.
void HighDpiTest::thinMemoStrokeIsSixDevicePixelsWide() {
    Command3_Click(f());
    QCOMPARE(f().gamen.raster.DrawWidth(), 3);
    SendLeft(w().gamen, QEvent::MouseButtonPress, QPointF(500, 150));
    SendLeft(w().gamen, QEvent::MouseMove, QPointF(600, 150));
    SendLeft(w().gamen, QEvent::MouseButtonRelease, QPointF(600, 150));
    const QImage raster = ImageOf(f().gamen.raster);
    const QImage scaled = Take(*window).scaled;
    const QRgb red = PaletteColor(kRed);
    for (int x : {1040, 1100, 1150, 1195}) {
        int inRaster = 0, onScreen = 0;
        for (int y = 0; y < raster.height(); ++y) inRaster += raster.pixel(x, y) == red;
        for (int y = 260; y < 340; ++y)
            onScreen += scaled.pixel(kGamenAt.x() * kScale + x, kGamenAt.y() * kScale + y) == red;
        QCOMPARE(inRaster, 6);
        QCOMPARE(onScreen, 6);
    }
}

void HighDpiTest::gamenShowsTheRasterOneToOne_data() {
    QTest::addColumn<int>("seed");
    for (int seed = 1; seed <= 3; ++seed) QTest::newRow(qPrintable(QString::number(seed))) << seed;
}

// Whatever was painted, cleared and painted again, the area shows the
// raster's device pixels as they are.
void HighDpiTest::gamenShowsTheRasterOneToOne() {
    QFETCH(int, seed);
    std::mt19937 rng{uint32_t(seed)};
    Gamen gamen(240, 180, qApp->devicePixelRatio());
    DrawingArea area(gamen);
    area.show();
    Raster& r = area.raster();
    QCOMPARE(r.Scale(), double(kScale));
    const QRect inside = QRect(QPoint(0, 0), area.size() * kScale).adjusted(4, 4, -4, -4);
    for (int step = 0; step < 60; ++step) {
        PaintAtRandom(area, rng);
        if (rng() % 3 == 0) continue;
        area.Refresh();
        const QImage shown = area.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), area.size() * kScale);
        QVERIFY2(shown.copy(inside) == ImageOf(r).copy(inside),
                 qPrintable(QString("step %1").arg(step)));
    }
}

void HighDpiTest::printHoldsTheRastersPixels_data() { wedgeEdgesHaveDeviceResolution_data(); }

// The picture a print puts on the page holds the raster at its resolution:
// the wedges' arcs cut through the logical pixels there too.
void HighDpiTest::printHoldsTheRastersPixels() {
    QFETCH(bool, atP);
    w().gamen->Refresh();
    QCOMPARE(PictureScale(window->devicePixelRatioF()), double(kScale));
    const QImage printed = WindowPicture(*window, PictureScale(window->devicePixelRatioF()));
    QCOMPARE(printed.size(), window->size() * kScale);
    const QPointF a(f().ax, f().ay), b(f().bx, f().by);
    const QPointF vertex = atP ? QPointF(f().px, f().py) : QPointF(f().centerX, f().centerY);
    const int split = SplitBlocks(printed, PaletteColor(atP ? kRed : kBlue), vertex, a, b, 30);
    QVERIFY2(split >= 5, qPrintable(QStringLiteral("%1 split blocks").arg(split)));
}

// Moved to a screen of another ratio, the raster is made anew at that ratio:
// a memo stroke stays where it was, scaled, and the marks are painted again
// over it; with nothing but the marks drawn, they are painted afresh, sharp.
void HighDpiTest::newRatioKeepsTheDrawing_data() {
    QTest::addColumn<bool>("memo");
    QTest::newRow("marks-only") << false;
    QTest::newRow("with-memo-stroke") << true;
}

void HighDpiTest::newRatioKeepsTheDrawing() {
    QFETCH(bool, memo);
    if (memo) {
        Command3_Click(f());
        SendLeft(w().gamen, QEvent::MouseButtonPress, QPointF(500, 150));
        SendLeft(w().gamen, QEvent::MouseMove, QPointF(600, 150));
        SendLeft(w().gamen, QEvent::MouseButtonRelease, QPointF(600, 150));
    }
    const int width = f().gamen.raster.DrawWidth();
    w().gamen->SetScale(1.5);
    const Raster& r = f().gamen.raster;
    QCOMPARE(r.Scale(), 1.5);
    // gamen's 804 x 628 pixels inside its frame, each 1.5 device pixels wide.
    QCOMPARE(ImageOf(r).size(), QSize(1206, 942));
    QCOMPARE(r.DrawWidth(), width);
    QCOMPARE(HoldsOnlyMarks(f(), r), !memo);
    for (int lx : {510, 550, 590}) {
        // The stroke, scaled: red along its middle, white well away from it.
        const QColor on = QColor::fromRgb(ImageOf(r).pixel(DevicePixel(QPointF(lx, 150), 1.5)));
        QCOMPARE(on.red(), 255);
        QCOMPARE(on.green() < 100, memo);
        QCOMPARE(ImageOf(r).pixel(DevicePixel(QPointF(lx, 160), 1.5)), 0xffffffffu);
    }
    // The marks at the new ratio: the blue wedge from its start pixel, and
    // the white outline of its circle where a pass puts it.
    const CentralMark m = CentralMarkOf(f(), 1.5);
    QCOMPARE(ImageOf(r).pixel(Q(m.start)), PaletteColor(kBlue));
    QCOMPARE(ImageOf(r).pixel(Q(m.centre) + QPoint(0, m.wedgeRadius)), 0xffffffffu);
    // And back at the window's own ratio, shown one to one.
    w().gamen->SetScale(kScale);
    QCOMPARE(ImageOf(f().gamen.raster).size(), QSize(1608, 1256));
    if (!memo) QVERIFY(HoldsOnlyMarks(f(), f().gamen.raster));
}

int main(int argc, char* argv[]) {
    // Before the application exists, as a projector's setting would be.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(kScale));
    QApplication app(argc, argv);
    HighDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_high_dpi.moc"
