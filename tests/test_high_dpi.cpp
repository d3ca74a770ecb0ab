// The window on a projector or high-DPI screen, at a device pixel ratio of 2:
// twice the pixels, the raster keeps its logical pixels and is shown scaled,
// the marks land where the figure puts them, pointer positions arrive in
// logical pixels, and text is drawn at the finer resolution.
#include <QApplication>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <vector>

#include "Palette.h"
#include "TestSupport.h"

namespace {

constexpr int kScale = 2;
const QPoint kGamenAt(8, 48);        // gamen's place in the window
const QPointF kArcMiddle(400, 585);  // the middle of the arc AB of the start figure

struct Pictures {
    QImage scaled;  // as the screen shows it, device pixels
    QImage plain;   // the same window painted at ratio 1, logical pixels
};

Pictures Take(Form1& window) {
    window.form().gamen->Refresh();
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
    const auto is = [&](int x, int y) {
        return raster.rect().contains(x, y) && raster.pixel(x, y) == color &&
               p.plain.pixel(kGamenAt + QPoint(x, y)) == color;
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

class HighDpiTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Form1> window;
    Form& f() { return window->form(); }

private slots:
    void init() { window = MakeWindow(); }
    void cleanup() { window.reset(); }

    void windowHasTwiceThePixels();
    void wedgesLieOnTheFigure_data();
    void wedgesLieOnTheFigure();
    void dragArrivesInLogicalPixels();
    void textIsDrawnAtDevicePixels_data();
    void textIsDrawnAtDevicePixels();
};

void HighDpiTest::windowHasTwiceThePixels() {
    QCOMPARE(window->devicePixelRatio(), double(kScale));
    QCOMPARE(window->size(), QSize(917, 687));
    const QPixmap shot = window->grab();
    QCOMPARE(shot.devicePixelRatio(), double(kScale));
    QCOMPARE(shot.size(), QSize(1834, 1374));
    QCOMPARE(f().gamen->raster().image().size(), QSize(804, 628));  // inside the frame
    QCOMPARE(f().gamen->raster().image().devicePixelRatio(), 1.0);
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
    CheckWedge(Take(*window), f().gamen->raster().image(), color, vertex, kArcMiddle, degrees);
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
    CheckWedge(Take(*window), f().gamen->raster().image(), PaletteColor(kRed),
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
    QVERIFY2(split >= 20, qPrintable(QStringLiteral("%1 split blocks").arg(split)));
}

int main(int argc, char* argv[]) {
    // Before the application exists, as a projector's setting would be.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(kScale));
    QApplication app(argc, argv);
    HighDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_high_dpi.moc"
