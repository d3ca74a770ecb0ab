// Two hands on the drawing area: Qt's touch events, two touches at once,
// each moving its own point; interleaved they end as the same drags made one
// after the other.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointingDevice>
#include <QPushButton>
#include <QTest>
#include <QTouchEvent>
#include <cmath>

#include "Dragging.h"
#include "Geometry.h"
#include "OverlayPainting.h"
#include "TestSupport.h"
#include "Touches.h"
#include "WindowTest.h"

namespace {

// The whole pixel at `degrees` and `distance` from O.
QPoint At(double degrees, double distance = 260) {
    return PointOf(PointAt(400, 325, degrees, distance)).toPoint();
}

// The angle a point dragged to `at` takes.
double AngleAt(QPoint at) { return PointerAngle(400, 325, float(at.x()), float(at.y())); }

QPointingDevice* Board() {
    static QPointingDevice* board = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return board;
}

// Two drags: touch 0 from P along `first`, touch 1 from A along `second`.
// A passes clockwise over 0 degrees, so its counter goes to -1.
const QList<double> kFirst{100, 80, 60, 45};
const QList<double> kSecond{200, 150, 80, 20, 340};

// The order the moves of two hands arrive in: true for the first hand's.
QList<bool> Interleaving(int seed) {
    QList<bool> order;
    int i = 0, j = 0;
    unsigned state = unsigned(seed) * 2654435761u;
    while (i < kFirst.size() || j < kSecond.size()) {
        state = state * 1103515245u + 12345u;
        const bool first = j == kSecond.size() || (i < kFirst.size() && (state >> 16) % 2 == 0);
        order << first;
        (first ? i : j)++;
    }
    return order;
}

}  // namespace

class TwoHandsTest : public WindowTest {
    Q_OBJECT

    void ShowReadouts(Form1& window) {
        for (QCheckBox* box : window.widgets().Check2) box->setChecked(true);
    }

    // The same two drags, one after the other, in a window of its own.
    std::unique_ptr<Form1> OneAfterTheOther() {
        auto other = MakeWindow();
        ShowReadouts(*other);
        DrawingArea* area = other->gamen();
        const QPoint p = At(110), a = At(220);
        QTest::touchEvent(area, Board()).press(0, p);
        for (double d : kFirst) QTest::touchEvent(area, Board()).move(0, At(d));
        QTest::touchEvent(area, Board()).release(0, At(kFirst.last()));
        QTest::touchEvent(area, Board()).press(1, a);
        for (double d : kSecond) QTest::touchEvent(area, Board()).move(1, At(d));
        QTest::touchEvent(area, Board()).release(1, At(kSecond.last()));
        return other;
    }

    void ExpectSameFigure(Form1& got, Form1& want) {
        const Form &g = got.form(), &w = want.form();
        QCOMPARE(g.angleP, w.angleP);
        QCOMPARE(g.angleA, w.angleA);
        QCOMPARE(g.angleB, w.angleB);
        QCOMPARE(g.turnsA, w.turnsA);
        QCOMPARE(g.turnsB, w.turnsB);
        for (size_t i = 0; i < 2; ++i) {
            QCOMPARE(got.widgets().Label5[i]->text(), want.widgets().Label5[i]->text());
            QCOMPARE(got.widgets().Label5[i]->isVisible(), want.widgets().Label5[i]->isVisible());
        }
        QCOMPARE(got.gamen()->accessibleDescription(), want.gamen()->accessibleDescription());
        // Raster, chords, labels and marks, as the screen shows them.
        QCOMPARE(RenderGamen(got), RenderGamen(want));
    }

private slots:
    void interleavedDragsEndAsOneAfterTheOther_data() {
        QTest::addColumn<int>("seed");
        for (int seed : {1, 2, 3, 4, 5, 6})
            QTest::newRow(qPrintable(QString::number(seed))) << seed;
    }

    void interleavedDragsEndAsOneAfterTheOther() {
        QFETCH(int, seed);
        ShowReadouts(*window);
        // Each touch moves in a sequence of its own, the other one held
        // still, as two hands on a board report them.
        QTest::touchEvent(gamen(), Board()).press(0, At(110));
        QTest::touchEvent(gamen(), Board()).stationary(0).press(1, At(220));
        int i = 0, j = 0;
        for (bool first : Interleaving(seed)) {
            if (first)
                QTest::touchEvent(gamen(), Board()).move(0, At(kFirst[i++])).stationary(1);
            else
                QTest::touchEvent(gamen(), Board()).stationary(0).move(1, At(kSecond[j++]));
        }
        QCOMPARE(f().angleP, AngleAt(At(kFirst.last())));
        QCOMPARE(f().angleA, AngleAt(At(kSecond.last())));
        QCOMPARE(f().turnsA, -1);
        QTest::touchEvent(gamen(), Board()).release(0, At(kFirst.last())).stationary(1);
        QTest::touchEvent(gamen(), Board()).release(1, At(kSecond.last()));
        QVERIFY(f().gamen.touches.Empty());
        QVERIFY(!gamen()->ButtonHeld());
        auto other = OneAfterTheOther();
        ExpectSameFigure(*window, *other);
    }

    void movesOfBothTouchesInOneEvent() {
        QTest::touchEvent(gamen(), Board()).press(0, At(110)).press(1, At(220));
        QTest::touchEvent(gamen(), Board()).move(0, At(90)).move(1, At(250));
        QCOMPARE(f().angleP, AngleAt(At(90)));
        QCOMPARE(f().angleA, AngleAt(At(250)));
        QTest::touchEvent(gamen(), Board()).release(0, At(90)).release(1, At(250));
        QVERIFY(f().gamen.touches.Empty());
    }

    void aThirdTouchOnAHeldPointIsIgnored() {
        QTest::touchEvent(gamen(), Board()).press(0, At(110));
        QTest::touchEvent(gamen(), Board()).stationary(0).press(1, At(220));
        QTest::touchEvent(gamen(), Board()).stationary(0).stationary(1).press(2, At(220));
        QCOMPARE(TouchHeldPoint(f(), 2), -1);
        QTest::touchEvent(gamen(), Board()).stationary(0).stationary(1).move(2, At(300));
        QCOMPARE(f().angleA, 220.0);
        QTest::touchEvent(gamen(), Board()).stationary(0).move(1, At(200)).stationary(2);
        QCOMPARE(f().angleA, AngleAt(At(200)));
        QCOMPARE(f().angleB, 320.0);
    }

    void oneCancelledTouchLetsGo() {
        QTest::touchEvent(gamen(), Board()).press(0, At(110)).press(1, At(220));
        // The platform takes every touch of the sequence back at once.
        QTouchEvent cancel(QEvent::TouchCancel, Board(), Qt::NoModifier);
        QCoreApplication::sendEvent(gamen(), &cancel);
        QVERIFY(f().gamen.touches.Empty());
        QVERIFY(!gamen()->ButtonHeld());
        QCOMPARE(int(f().dragTarget), 0);
    }

    void aTouchGivesTheFocusAsAClickDoes() {
        w().Command1->setFocus();
        QVERIFY(!gamen()->hasFocus());
        QTest::touchEvent(gamen(), Board()).press(0, At(110));
        QVERIFY(gamen()->hasFocus());
        QTest::touchEvent(gamen(), Board()).release(0, At(110));
    }

    void aTouchpadIsNoBoard() {
        static QPointingDevice* pad = QTest::createTouchDevice(QInputDevice::DeviceType::TouchPad);
        QTest::touchEvent(gamen(), pad).press(0, At(110)).press(1, At(220));
        QTest::touchEvent(gamen(), pad).move(0, At(90)).move(1, At(250));
        // Whatever Qt makes of the fingers, as before, none holds a point.
        QVERIFY(f().gamen.touches.Empty());
        QCOMPARE(f().angleA, 220.0);
        QTest::touchEvent(gamen(), pad).release(0, At(90)).release(1, At(250));
    }

    void aModalDialogTakesTheTouches() {
        QTest::touchEvent(gamen(), Board()).press(0, At(110)).press(1, At(220));
        QWidget dialog(window.get(), Qt::Dialog);
        dialog.setWindowModality(Qt::WindowModal);
        dialog.show();
        QTRY_VERIFY(f().gamen.touches.Empty());
        QVERIFY(!gamen()->ButtonHeld());
    }
};

QTEST_MAIN(TwoHandsTest)
#include "test_two_hands.moc"
