// The angle readout texts and their check boxes.
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "AngleReadouts.h"
#include "FigureSteps.h"
#include "TestSupport.h"
#include "WindowTest.h"

namespace {

// A drag step with A at `a`, B at `b` and P at `p` degrees: the points
// placed, the readouts written and the marks painted.
void Step(Form1& window, double a, double b, double p) {
    window.Run([&] { PlaceFigure(window.form(), {p, a, b}); });
}

// Sized to its text, right edge at the readouts' edge.
bool Fits(const QLabel* label) {
    return label->size() == label->sizeHint() && label->geometry().right() + 1 == kReadoutRightEdge;
}

}  // namespace

class ReadoutsTest : public WindowTest {
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void switchingReadouts();
    void hiddenReadoutFitsWhenShown_data();
    void hiddenReadoutFitsWhenShown();
    void numbersStayRightOfTheDrawingArea_data();
    void numbersStayRightOfTheDrawingArea();
};

void ReadoutsTest::texts_data() {
    QTest::addColumn<double>("angleA");
    QTest::addColumn<int>("turnsA");
    QTest::addColumn<double>("angleB");
    QTest::addColumn<int>("turnsB");
    QTest::addColumn<QString>("central");
    QTest::addColumn<QString>("inscribed");
    QTest::newRow("initial") << 220.0 << 0 << 320.0 << 0 << "100"
                             << "50";
    QTest::newRow("reflex") << 320.0 << 0 << 220.0 << 0 << "260"
                            << "130";
    QTest::newRow("floors-before-difference") << 220.7 << 0 << 320.2 << 0 << "100"
                                              << "50";
    QTest::newRow("same-angle") << 75.0 << 0 << 75.0 << 0 << "0"
                                << "0";
    QTest::newRow("odd-33") << 10.0 << 0 << 43.0 << 0 << "33"
                            << "16.5";
    QTest::newRow("odd-359") << 1.0 << 0 << 0.0 << 0 << "359"
                             << "179.5";
    QTest::newRow("odd-1") << 100.0 << 0 << 101.9 << 0 << "1"
                           << "0.5";
    QTest::newRow("winding-A") << 300.0 << -1 << 340.0 << 0 << "40"
                               << "20";
    QTest::newRow("winding-B") << 200.0 << 0 << 10.0 << 1 << "170"
                               << "85";
    QTest::newRow("wrap-past-zero") << 300.0 << 0 << 40.0 << 0 << "100"
                                    << "50";
    QTest::newRow("fraction-below-whole") << 10.99 << 0 << 11.0 << 0 << "1"
                                          << "0.5";
}

void ReadoutsTest::texts() {
    QFETCH(double, angleA);
    QFETCH(int, turnsA);
    QFETCH(double, angleB);
    QFETCH(int, turnsB);
    const ReadoutTexts t = AngleReadoutTexts(angleA, turnsA, angleB, turnsB);
    QTEST(QString::fromStdString(t.central), "central");
    QTEST(QString::fromStdString(t.inscribed), "inscribed");
}

void ReadoutsTest::switchingReadouts() {
    Form& f = this->f();
    Widgets& w = this->w();
    f.Label5[0].Caption = "stale";
    w.Check2[0]->setChecked(true);
    QVERIFY(w.Label5[0]->isVisible() && w.Label6[0]->isVisible());
    QCOMPARE(w.Label5[0]->text(), QStringLiteral("100"));
    w.Check2[1]->setChecked(true);
    QVERIFY(w.Label6[1]->isVisible());
    w.Check2[0]->setChecked(false);
    QVERIFY(w.Label5[0]->isHidden() && w.Label6[0]->isHidden());
    QVERIFY(w.Label6[1]->isVisible());
}

void ReadoutsTest::hiddenReadoutFitsWhenShown_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("byItsBox");
    // The central angle, hidden with its box, grows from "100" to "201".
    QTest::newRow("central-by-its-box") << 0 << true;
    // The inscribed angle, hidden while P lies on the arc, grows from "50"
    // to "100.5" and is shown again by the marks pass as P leaves the arc.
    QTest::newRow("inscribed-by-the-marks-pass") << 1 << false;
}

// A hidden readout takes its new text at once and its size when it is
// next shown, however it is shown.
void ReadoutsTest::hiddenReadoutFitsWhenShown() {
    QFETCH(int, index);
    QFETCH(bool, byItsBox);
    Widgets& w = this->w();
    QLabel* number = w.Label5[index];
    if (!byItsBox) {
        w.Check2[index]->setChecked(true);
        Step(*window, 100, 300, 200);  // P on the arc from A to B
    }
    QVERIFY(number->isHidden());
    const int narrow = number->width();
    Step(*window, 100, 301, 200);
    QVERIFY(number->isHidden());
    QCOMPARE(number->text(), index == 0 ? QStringLiteral("201") : QStringLiteral("100.5"));
    if (byItsBox)
        w.Check2[index]->setChecked(true);
    else
        Step(*window, 100, 301, 50);  // P off the arc
    QVERIFY(number->isVisible());
    QVERIFY2(Fits(number), qPrintable(QStringLiteral("%1 px wide, right edge at %2")
                                          .arg(number->width())
                                          .arg(number->geometry().right() + 1)));
    QVERIFY(number->width() > narrow);
}

void ReadoutsTest::numbersStayRightOfTheDrawingArea_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("angleA");
    QTest::addColumn<double>("angleB");
    QTest::addColumn<double>("angleP");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("storedSize");
    QTest::newRow("inscribed-50") << 1 << 220.0 << 320.0 << 110.0 << "50" << true;
    QTest::newRow("central-100") << 0 << 220.0 << 320.0 << 110.0 << "100" << true;
    QTest::newRow("central-359") << 0 << 1.0 << 0.0 << 0.5 << "359" << true;
    QTest::newRow("inscribed-150.5") << 1 << 10.0 << 311.0 << 340.0 << "150.5" << false;
    QTest::newRow("inscribed-179.5") << 1 << 1.0 << 0.0 << 0.5 << "179.5" << false;
}

// A number too wide for the room between the drawing area and the readouts'
// right edge is drawn in the largest size of its face that fits; the frame
// of the drawing area never runs through it.
void ReadoutsTest::numbersStayRightOfTheDrawingArea() {
    QFETCH(int, index);
    QFETCH(double, angleA);
    QFETCH(double, angleB);
    QFETCH(double, angleP);
    QFETCH(QString, text);
    QFETCH(bool, storedSize);
    Widgets& w = this->w();
    QLabel* number = w.Label5[index];
    const QFont stored = number->font();
    w.Check2[index]->setChecked(true);
    Step(*window, angleA, angleB, angleP);
    QVERIFY(number->isVisible());
    QCOMPARE(number->text(), text);
    const QRect frame(8, 48, 806, 630);
    const QRect box = number->geometry();
    QVERIFY2(box.left() >= frame.right() + 1 + 2 && Fits(number),
             qPrintable(QStringLiteral("from %1 to %2").arg(box.left()).arg(box.right())));
    QCOMPARE(number->font().family(), stored.family());
    QCOMPARE(number->font().bold(), stored.bold());
    if (storedSize) {
        QCOMPARE(number->font().pointSizeF(), 27.75);
    } else {
        QVERIFY(number->font().pointSizeF() < 27.75);
        // A quarter point more would not fit.
        QLabel larger(text);
        QFont font = number->font();
        font.setPointSizeF(font.pointSizeF() + 0.25);
        larger.setFont(font);
        QVERIFY(larger.sizeHint().width() > kReadoutRightEdge - (frame.right() + 1 + 2));
    }
    // On the screen the frame's right edge stays whole and the gap beside it
    // shows the window's background.
    const QImage shot = window->grab().toImage();
    for (int y = box.top(); y <= box.bottom(); ++y) {
        QCOMPARE(QColor(shot.pixel(frame.right(), y)), QColor(shot.pixel(frame.right(), 300)));
        for (int x : {frame.right() + 1, frame.right() + 2})
            QCOMPARE(QColor(shot.pixel(x, y)), QColor(192, 255, 192));
    }
}

QTEST_MAIN(ReadoutsTest)
#include "test_readouts.moc"
