// A control worked from the keyboard while a pointer button is held on the
// drawing area can switch the mode between press and release. Whatever the
// press started still ends at the release.
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "RasterImage.h"
#include "TestSupport.h"
#include "WindowTest.h"

class ModeSwitchWhileHeldTest : public WindowTest {
    Q_OBJECT
    void Space(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, Qt::Key_Space);
    }

private slots:
    void releaseEndsWhatThePressStarted_data();
    void releaseEndsWhatThePressStarted();
    void lineUncheckedWhileDrawnStaysGone();
    void lineFinishesInTheSlotItStartedIn();
};

void ModeSwitchWhileHeldTest::releaseEndsWhatThePressStarted_data() {
    QTest::addColumn<QString>("start");    // the mode the press is made in
    QTest::addColumn<QString>("control");  // the button worked while held
    QTest::newRow("drag-then-memo-on") << "drag"
                                       << "メモ";
    QTest::newRow("drag-then-line-on") << "drag"
                                       << "直線";
    QTest::newRow("memo-then-memo-off") << "memo"
                                        << "メモ";
    QTest::newRow("memo-then-line-on") << "memo"
                                       << "直線";
    QTest::newRow("line-then-line-off") << "line"
                                        << "直線";
    QTest::newRow("line-then-memo-on") << "line"
                                       << "メモ";
    QTest::newRow("line-then-reset") << "line"
                                     << "初期画面";
}

void ModeSwitchWhileHeldTest::releaseEndsWhatThePressStarted() {
    QFETCH(QString, start);
    QFETCH(QString, control);
    Form& form = f();
    Widgets& w = this->w();
    if (start == "memo") QTest::mouseClick(w.Command3, Qt::LeftButton);
    if (start == "line") QTest::mouseClick(w.Command5, Qt::LeftButton);
    const QPoint press = start == "drag" ? QPoint(int(form.px), int(form.py)) : QPoint(100, 100);
    QTest::mousePress(w.gamen, Qt::LeftButton, {}, press);
    QTest::mouseMove(w.gamen, QPoint(150, 420));
    QPushButton* button = control == "メモ"   ? w.Command3
                          : control == "直線" ? w.Command5
                                              : w.Command1;
    Space(button);
    QTest::mouseRelease(w.gamen, Qt::LeftButton, {}, QPoint(160, 430));

    QCOMPARE(form.dragTarget, 0);
    QCOMPARE(form.penDown, 0);
    QCOMPARE(form.lineDragging, 0);
    // Nothing follows the pointer now: no angle changes, no ink.
    const double angles = form.angleP + form.angleA + form.angleB;
    const QImage raster = ImageOf(form.gamen.raster).copy();
    if (form.memoMode == 0 && form.lineMode == 0) {
        QTest::mouseMove(w.gamen, QPoint(700, 300));
    } else {
        // Enter the other mode too, so every branch sees a move.
        QTest::mouseMove(w.gamen, QPoint(700, 300));
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QTest::mouseMove(w.gamen, QPoint(650, 200));
    }
    QCOMPARE(form.angleP + form.angleA + form.angleB, angles);
    if (form.memoMode == 1) QCOMPARE(ImageOf(form.gamen.raster), raster);
    // A line drawn before the switch is either finished in a checked slot
    // or parked; never left half drawn in a free one.
    for (int i = 0; i < 5; ++i)
        if (!w.Check1[i]->isChecked()) QCOMPARE(form.Line4[i].X1 + form.Line4[i].X2, 2000.0f);
}

void ModeSwitchWhileHeldTest::lineUncheckedWhileDrawnStaysGone() {
    Form& form = f();
    Widgets& w = this->w();
    QTest::mouseClick(w.Command5, Qt::LeftButton);
    QTest::mouseClick(w.Check1[0], Qt::LeftButton, {}, QPoint(6, 8));  // slot 1 used by hand
    QTest::mouseClick(w.Check1[0], Qt::LeftButton, {}, QPoint(6, 8));  // and freed again
    QCOMPARE(form.lineSlot, 1);
    QTest::mousePress(w.gamen, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(w.gamen, QPoint(300, 200));
    Space(w.Check1[0]);  // checks it: the slot is marked used mid-line
    Space(w.Check1[0]);  // unchecks it: the line in progress is parked
    QTest::mouseRelease(w.gamen, Qt::LeftButton, {}, QPoint(310, 210));
    QCOMPARE(form.lineDragging, 0);
    QVERIFY(!w.Check1[0]->isChecked());
    QCOMPARE(form.Line4[0].X1, 1000.0f);
    QCOMPARE(form.Line4[0].X2, 1000.0f);
}

// Slot 1 is freed while the mode is on, so the next line goes to slot 2;
// the mode switched off and on while it is drawn must not move it to slot 1.
void ModeSwitchWhileHeldTest::lineFinishesInTheSlotItStartedIn() {
    Form& form = f();
    Widgets& w = this->w();
    QTest::mouseClick(w.Command5, Qt::LeftButton);
    QTest::mousePress(w.gamen, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseRelease(w.gamen, Qt::LeftButton, {}, QPoint(300, 150));
    QTest::mouseClick(w.Check1[0], Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(!w.Check1[0]->isChecked());
    QTest::mousePress(w.gamen, Qt::LeftButton, {}, QPoint(200, 300));
    QTest::mouseMove(w.gamen, QPoint(250, 350));
    Space(w.Command5);
    Space(w.Command5);
    QTest::mouseRelease(w.gamen, Qt::LeftButton, {}, QPoint(400, 380));

    QVERIFY(w.Check1[1]->isChecked());
    QCOMPARE(QLineF(form.Line4[1].X1, form.Line4[1].Y1, form.Line4[1].X2, form.Line4[1].Y2),
             QLineF(200, 300, 400, 380));
    QVERIFY(!w.Check1[0]->isChecked());
    QCOMPARE(form.Line4[0].X1, 1000.0f);
    QCOMPARE(form.Line4[0].X2, 1000.0f);
    QCOMPARE(form.lineSlot, 1);  // the next line goes to the freed slot
    QCOMPARE(form.lineMode, 1);
}

QTEST_MAIN(ModeSwitchWhileHeldTest)
#include "test_mode_switch_while_held.moc"
