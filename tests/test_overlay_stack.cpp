// gamen's overlays as the screen shows them, with no widget: which places a
// refresh repaints, and the pictures that stand in for overlays holding
// still, which must paint what painting them anew paints.
#include <QPainter>
#include <QTest>

#include "OverlayStack.h"

namespace {

struct Stacked {
    Gamen gamen{400, 300, 1};
    OverlayLine line;
    OverlayLabel label;
    OverlayShape shape;
    Stacked() {
        line = {20, 30, 180, 90, RgbOf(0, 0, 255), 3};
        label.Caption = "Ｐ";
        label.Font = {kMincho, 21.75, true};
        label.Left = 200;
        label.Top = 150;
        shape = {250, 40, 80, 60, RgbOf(0, 0, 0), 4};
        Stack(gamen, &line, kFigureLayer);
        Stack(gamen, &shape, kFigureLayer);
        Stack(gamen, &label, kLabelLayer);
    }
};

QImage Painted(OverlayStack& stack, int scale) {
    QImage image(QSize(400, 300) * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area(0, 0, 400, 300);
    stack.Paint(painter, QRegion(area), area);
    return image;
}

}  // namespace

class OverlayStackTest : public QObject {
    Q_OBJECT
private slots:
    void followsTheStackOnce() {
        Stacked s;
        OverlayStack stack;
        const QRegion added = stack.Follow(s.gamen, {});
        QVERIFY(added.contains(RectOf(s.line.Bounds()).toAlignedRect()));
        QVERIFY(added.contains(RectOf(s.shape.Bounds()).toAlignedRect()));
        QVERIFY(added.contains(stack.BoxOf(&s.label)));
        QVERIFY(stack.Follow(s.gamen, {}).isEmpty());
        QVERIFY(stack.TakeChanges({}).isEmpty());
    }

    // A moved overlay repaints where it was and where it is, and nothing
    // else; a hidden one where it was.
    void changesRepaintTheOldAndTheNewPlace() {
        Stacked s;
        OverlayStack stack;
        stack.Follow(s.gamen, {});
        const QRect before = RectOf(s.line.Bounds()).toAlignedRect();
        s.line.X2 = 100;
        s.line.Y2 = 120;
        const QRegion moved = stack.TakeChanges({});
        QVERIFY(moved.contains(before));
        QVERIFY(moved.contains(RectOf(s.line.Bounds()).toAlignedRect()));
        QVERIFY(!moved.intersects(stack.BoxOf(&s.label)));
        const QRect box = stack.BoxOf(&s.label);
        s.label.Visible = false;
        const QRegion hidden = stack.TakeChanges({});
        QVERIFY(hidden.contains(box));
        QVERIFY(!hidden.intersects(RectOf(s.shape.Bounds()).toAlignedRect()));
    }

    void picturesPaintWhatPaintingAnewPaints_data() {
        QTest::addColumn<int>("scale");
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
    }
    void picturesPaintWhatPaintingAnewPaints() {
        QFETCH(int, scale);
        Stacked s;
        OverlayStack stack;
        stack.Follow(s.gamen, {double(scale), {}});
        s.label.Left += 0.5f;  // just moved: painted anew
        stack.TakeChanges({double(scale), {}});
        const QImage anew = Painted(stack, scale);
        stack.TakeChanges({double(scale), {}});  // held still: from pictures
        const QImage fromPictures = Painted(stack, scale);
        QVERIFY(anew == fromPictures);
        QVERIFY(anew != Painted(*std::make_unique<OverlayStack>(), scale));
    }
};

QTEST_MAIN(OverlayStackTest)
#include "test_overlay_stack.moc"
