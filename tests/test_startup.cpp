// The state after start-up and after each kind of reset.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "Controls.h"
#include "RasterImage.h"
#include "ResetFigure.h"
#include "TestSupport.h"
#include "WindowTest.h"

namespace {

// Checks the figure and the widgets right after start-up and after resets made in different
// situations. One helper holds the expected figure as fixed numbers, and both the start-up test
// and the basic reset test run it, so the two states must match the same list. The reset tests
// first disturb the form, by writing its fields or by working the widgets, then reset it and look
// at what came back. Settings that outlive a reset, such as the chosen pen, are checked outside
// the helper.
constexpr double kTolerance = 0.01;

bool Near(double a, double b) { return std::abs(a - b) <= kTolerance; }

// A macro, because it prints the source text of the expression and because QVERIFY2 has to return
// from the calling function. The first argument goes into both the check and the message, so it
// must have no side effects.
#define QCOMPARE_NEAR(actual, expected)                                                \
    QVERIFY2(Near((actual), (expected)), qPrintable(QStringLiteral("%1 is %2, not %3") \
                                                        .arg(#actual)                  \
                                                        .arg((actual), 0, 'f', 4)      \
                                                        .arg(double(expected), 0, 'f', 4)))

}  // namespace

class StartupTest : public WindowTest {
    Q_OBJECT
    void CheckInitialFigure() {
        // A failed check returns from this helper alone; Qt Test records the failure and the
        // calling test goes on.
        QCOMPARE(f().centerX, 400);
        QCOMPARE(f().centerY, 325);
        QCOMPARE(f().radius, 260.0f);
        QCOMPARE_NEAR(f().px, 311.31);
        QCOMPARE_NEAR(f().py, 80.59);
        QCOMPARE_NEAR(f().ax, 200.50);
        QCOMPARE_NEAR(f().ay, 491.74);
        QCOMPARE_NEAR(f().bx, 598.70);
        QCOMPARE_NEAR(f().by, 492.69);
        QCOMPARE_NEAR(f().Line1[2].X2, 488.30);
        QCOMPARE_NEAR(f().Line1[2].Y2, 569.55);
        QCOMPARE_NEAR(f().Label2[0].Left, 285.67);
        QCOMPARE_NEAR(f().Label2[0].Top, 27.99);
        QCOMPARE_NEAR(f().Label2[1].Left, 165.48);
        QCOMPARE_NEAR(f().Label2[1].Top, 495.98);
        QCOMPARE_NEAR(f().Label2[2].Left, 609.62);
        QCOMPARE_NEAR(f().Label2[2].Top, 497.04);
        QCOMPARE_NEAR(f().Label2[4].Left, 486.49);
        QCOMPARE_NEAR(f().Label2[4].Top, 582.76);
        QCOMPARE(f().Label2[3].Left, 350.0f);
        QCOMPARE(f().Label2[3].Top, 305.0f);
        // The circle's bounding box follows from centre and radius: 400 - 260 = 140, 325 - 260 =
        // 65, and a side of 2 * 260 = 520.
        QCOMPARE(QRectF(f().Shape2.Left, f().Shape2.Top, f().Shape2.Width, f().Shape2.Height),
                 QRectF(140, 65, 520, 520));
        // Radii from O, chords from P, the diameter from P to C.
        const auto starts = [](const OverlayLine& l, double x, double y) {
            // The overlay stores floats, so the expected value is narrowed the same way and exact
            // equality can be asked for.
            return l.X1 == float(x) && l.Y1 == float(y);
        };
        const auto ends = [](const OverlayLine& l, double x, double y) {
            return l.X2 == float(x) && l.Y2 == float(y);
        };
        QVERIFY(starts(f().Line1[0], 400, 325) && starts(f().Line1[1], 400, 325));
        for (int i : {2, 3, 4}) QVERIFY(starts(f().Line1[i], f().px, f().py));
        QVERIFY(ends(f().Line1[0], f().ax, f().ay) && ends(f().Line1[3], f().ax, f().ay));
        QVERIFY(ends(f().Line1[1], f().bx, f().by) && ends(f().Line1[4], f().bx, f().by));
        QCOMPARE(w().Label5[0]->text(), QStringLiteral("100"));
        QCOMPARE(w().Label5[1]->text(), QStringLiteral("50"));
        // Unused lines are parked with both ends at x = 1000, hence the sum of 2000; the trace
        // lines below park at 1100.
        for (const OverlayLine& line : f().Line4) QCOMPARE(line.X1 + line.X2, 2000.0f);
        for (const OverlayLine& line : f().Line5) QCOMPARE(line.X1 + line.X2, 2200.0f);
        for (const OverlayLabel& label : f().Label3) QCOMPARE(label.Left, 1200.0f);
        QCOMPARE(f().traceCount, 0);
        QCOMPARE(f().dragTarget, 0);
        QCOMPARE(f().memoMode + f().lineMode + f().lineSlot + f().gridShown, 0);
        QCOMPARE(f().turnsA + f().turnsB, 0);
        QVERIFY(!f().Shape1.Visible);
        for (auto* o : w().Option1) QVERIFY(!o->isEnabled());
        for (auto* o : w().Option2) QVERIFY(!o->isEnabled());
        for (auto* b : {w().Command3, w().Command4, w().Command5}) QVERIFY(!IsBold(b));
        for (const OverlayLine& line : f().Line2) QVERIFY(!line.Visible);
        for (const OverlayLine& line : f().Line3) QVERIFY(!line.Visible);
    }

private slots:
    void afterStartup();
    void resetRestoresTheFigure();
    void resetUnchecksLineBoxesThroughTheirHandler();
    void resetKeepsDiameterAndReadoutsShown();
    void resetHidesTheGrid();
    void resetInMemoMode();
    void auxiliaryLine();
};

void StartupTest::afterStartup() {
    CheckInitialFigure();
    QVERIFY(w().Option2[0]->isChecked());
    QVERIFY(!w().Option1[0]->isChecked());
    QCOMPARE(f().penColor, 12);
    QCOMPARE(f().lineColor, 12);
    for (int i : {0, 1}) {
        // isHidden() reads the label's own flag, whereas isVisible() would also depend on whether
        // the parents are shown.
        QVERIFY(w().Label5[i]->isHidden());
        QVERIFY(w().Label6[i]->isHidden());
    }
    QVERIFY(!f().Line1[2].Visible);
    QVERIFY(!f().Label2[4].Visible);
    QVERIFY(f().Label7.Caption.empty());
    QCOMPARE(f().gamen.raster.DrawWidth(), 1);
    QCOMPARE(f().Line2.size(), size_t(26));
    QCOMPARE(f().Line3.size(), size_t(33));
}

void StartupTest::resetRestoresTheFigure() {
    Form& form = f();
    // The local name hides the member function w(), so the call needs this->.
    Widgets& w = this->w();
    form.angleP = 12.5;
    form.angleA = 300;
    form.angleB = 40;
    form.turnsA = -1;
    form.turnsB = 1;
    form.traceCount = 3;
    form.dragTarget = 2;
    form.memoMode = 1;
    form.Shape1.Visible = true;
    // memoMode was assigned without its button, so this option is still disabled. A click would do
    // nothing on it, but setChecked() works.
    w.Option1[3]->setChecked(true);
    form.penColor = 15;
    w.Command1->click();
    CheckInitialFigure();
    // The pen choice, its colour and its width survive the reset.
    QVERIFY(w.Option1[3]->isChecked());
    QCOMPARE(form.penColor, 15);
    QCOMPARE(form.gamen.raster.DrawWidth(), 15);
}

void StartupTest::resetUnchecksLineBoxesThroughTheirHandler() {
    Form& form = f();
    Widgets& w = this->w();
    std::vector<int> handled;
    for (int i = 0; i < 5; ++i) {
        Control& box = form.Check1[i];
        // Wraps the box's handler: the old one is captured as run and still called, and the index
        // is noted when the box has just become unchecked. Checking a box therefore leaves no
        // entry.
        box.Click = [&handled, run = box.Click](Form& f, std::int16_t index) {
            if (f.Check1[size_t(index)].Value == 0) handled.push_back(index);
            run(f, index);
        };
        form.Line4[i].X1 = 10.0f + i;
        form.Line4[i].Y1 = 20.0f + i;
        form.Line4[i].X2 = 30.0f + i;
        form.Line4[i].Y2 = 40.0f + i;
    }
    for (int i = 0; i < 3; ++i) w.Check1[i]->setChecked(true);
    ResetFigure(form);
    // Boxes 3 and 4 were unchecked already, so their handlers must not run; the loop below still
    // expects their lines to be parked.
    QCOMPARE(handled, (std::vector<int>{0, 1, 2}));
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(form.Check1[i].Value, 0);
        QCOMPARE(form.Line4[i].X1, 1000.0f);
        QCOMPARE(form.Line4[i].X2, 1000.0f);
        QCOMPARE(form.Line4[i].Y1, 20.0f + i);
        QCOMPARE(form.Line4[i].Y2, 40.0f + i);
    }
}

void StartupTest::resetKeepsDiameterAndReadoutsShown() {
    Form& form = f();
    Widgets& w = this->w();
    w.Check4->setChecked(true);
    w.Check2[0]->setChecked(true);
    form.angleP = 30;
    form.angleA = 10;
    w.Command1->click();
    QVERIFY(form.Line1[2].Visible);
    QVERIFY(form.Label2[4].Visible);
    QVERIFY(w.Check4->isChecked());
    QVERIFY(w.Label5[0]->isVisible());
    QCOMPARE(w.Label5[0]->text(), QStringLiteral("100"));
    // C at 290 degrees.
    QCOMPARE_NEAR(form.Line1[2].X2, 400 + 260 * std::cos(3.14 * 290 / 180));
    QCOMPARE_NEAR(form.Line1[2].Y2, 325 - 260 * std::sin(3.14 * 290 / 180));
}

void StartupTest::resetHidesTheGrid() {
    Form& form = f();
    Widgets& w = this->w();
    w.Command4->click();
    QCOMPARE(form.gridShown, 1);
    QVERIFY(IsBold(w.Command4));
    w.Command1->click();
    QCOMPARE(form.gridShown, 0);
    QVERIFY(!IsBold(w.Command4));
    for (const OverlayLine& line : form.Line2) QVERIFY(!line.Visible);
    // This click must switch the grid on again, which needs gridShown to have been cleared
    // together with the lines.
    w.Command4->click();
    for (const OverlayLine& line : form.Line3) QVERIFY(line.Visible);
}

void StartupTest::resetInMemoMode() {
    Form& form = f();
    Widgets& w = this->w();
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    QTest::mouseClick(w.Option1[5], Qt::LeftButton, {}, QPoint(7, 8));
    QCOMPARE(form.penColor, 10);
    // copy() makes a deep copy, so the stroke drawn next cannot alter the picture kept for
    // comparison.
    const QImage before = ImageOf(form.gamen.raster).copy();
    QTest::mousePress(w.gamen, Qt::LeftButton, {}, QPoint(60, 560));
    QTest::mouseMove(w.gamen, QPoint(120, 600));
    QTest::mouseRelease(w.gamen, Qt::LeftButton, {}, QPoint(120, 600));
    QVERIFY(ImageOf(form.gamen.raster) != before);  // the stroke is there

    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(form.memoMode, 0);
    QVERIFY(!IsBold(w.Command3));
    for (auto* o : w.Option1) QVERIFY(!o->isEnabled());
    QVERIFY(w.Option1[5]->isChecked());
    QCOMPARE(form.penColor, 10);
    QCOMPARE(ImageOf(form.gamen.raster), before);  // only the marks are left
}

void StartupTest::auxiliaryLine() {
    Form& form = f();
    Widgets& w = this->w();
    w.Check4->setChecked(true);
    QVERIFY(form.Line1[2].Visible && form.Label2[4].Visible);
    w.Check4->setChecked(false);
    QVERIFY(!form.Line1[2].Visible && !form.Label2[4].Visible);
}

// The Q_OBJECT class is defined in this source file, so the moc output has to be included after
// it.
QTEST_MAIN(StartupTest)
#include "test_startup.moc"
