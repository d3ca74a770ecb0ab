// Every control can be named by assistive technology, Tab follows the
// window's focus order, and the keys work the focused control.
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>

#include "Controls.h"
#include "TestSupport.h"
#include "WindowTest.h"

using namespace Qt::StringLiterals;

class AccessibilityTest : public WindowTest {
    Q_OBJECT
    static QString Name(QWidget* w) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        return face ? face->text(QAccessible::Name) : QString();
    }

private slots:
    void init() {
        WindowTest::init();
        QVERIFY(Activate());
    }

    void everyControlIsNamed();
    void drawingAreaDescribesTheFigure();
    void tabFollowsTheFocusOrder();
    void keysActivateTheFocusedControl_data();
    void keysActivateTheFocusedControl();
};

void AccessibilityTest::everyControlIsNamed() {
    QStringList names, focusable;
    Widgets& w = window->widgets();
    // gamen lies on the window itself: no unnamed panel holds it.
    QCOMPARE(w.gamen->parentWidget(), window.get());
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const QString name = Name(widget);
        QVERIFY2(!name.isEmpty(), qPrintable(widget->metaObject()->className()));
        // An option's name also says which choice it belongs to.
        // So does a line box's, whose caption is a bare digit.
        const bool lineBox = std::find(w.Check1.begin(), w.Check1.end(), widget) != w.Check1.end();
        if (qobject_cast<QRadioButton*>(widget) || lineBox)
            QVERIFY2(name.endsWith(u' ' + static_cast<QAbstractButton*>(widget)->text()),
                     qPrintable(name));
        else if (auto* b = qobject_cast<QAbstractButton*>(widget))
            QCOMPARE(name, b->text());
        // No two controls that take the focus share a name.
        if (widget->focusPolicy() != Qt::NoFocus)
            QVERIFY2(!focusable.contains(name), qPrintable(name + u" twice"_s));
        if (widget->focusPolicy() != Qt::NoFocus) focusable << name;
        names << name;
    }
    QCOMPARE(Name(w.Option2[0]), u"直線の色 赤"_s);
    QCOMPARE(Name(w.Option2[3]), u"直線の色 白"_s);
    QCOMPARE(Name(w.Option1[4]), u"太字 赤"_s);
    QCOMPARE(Name(w.Option1[7]), u"太字 消しゴム"_s);
    QCOMPARE(Name(w.Option1[0]), u"細字 赤"_s);
    QCOMPARE(Name(w.Option1[3]), u"細字 消しゴム"_s);
    QCOMPARE(w.Option1[3]->text(), u"消しゴム"_s);  // the caption as laid out
    QCOMPARE(Name(w.Check1[0]), u"直線 1"_s);
    QCOMPARE(Name(w.Check1[4]), u"直線 5"_s);
    QCOMPARE(w.Check1[4]->text(), u"5"_s);
    qInfo().noquote() << "accessible names:" << names.join(u" | "_s);
    QVERIFY(names.contains(u"初期画面"_s));
    QVERIFY(names.contains(u"円周角に対する弧"_s));
    QVERIFY(names.contains(u"作図エリア (drawing area)"_s));
    QCOMPARE(names.size(), 41);  // every control of the layout, gamen included
}

void AccessibilityTest::drawingAreaDescribesTheFigure() {
    Form& f = window->form();
    Widgets& w = window->widgets();
    const QString initial = w.gamen->accessibleDescription();
    QVERIFY2(initial.contains(u"P (110°)"_s) && initial.contains(u"中心角 AOB 100°"_s),
             qPrintable(initial));
    w.Check4->click();  // any handler refreshes it
    f.angleA = 300;
    w.Check4->click();
    QVERIFY2(w.gamen->accessibleDescription().contains(u"A (300°)"_s),
             qPrintable(w.gamen->accessibleDescription()));
    // A drag brings it up to date when it ends.
    QTest::mousePress(w.gamen, Qt::LeftButton, {}, QPoint(int(f.px), int(f.py)));
    QTest::mouseMove(w.gamen, QPoint(400, 40));  // straight above O: P at 90
    QTest::mouseRelease(w.gamen, Qt::LeftButton, {}, QPoint(400, 40));
    QVERIFY2(w.gamen->accessibleDescription().contains(u"P (90°)"_s),
             qPrintable(w.gamen->accessibleDescription()));

    // With P on the arc AB the screen shows no inscribed angle, only its
    // degree sign; neither does the description.
    w.Command1->click();  // A at 220, B at 320
    w.Check2[1]->click();
    QVERIFY(w.Label5[1]->isVisible());
    QTest::mousePress(w.gamen, Qt::LeftButton, {}, QPoint(int(f.px), int(f.py)));
    QTest::mouseMove(w.gamen, QPoint(567, 524));  // P at 310
    QTest::mouseRelease(w.gamen, Qt::LeftButton, {}, QPoint(567, 524));
    QVERIFY(!w.Label5[1]->isVisible() && w.Label6[1]->isVisible());
    const QString onArc = w.gamen->accessibleDescription();
    QVERIFY2(onArc.contains(u"円周角は示されない"_s) &&
                 onArc.contains(u"the inscribed angle is not shown"_s) && !onArc.contains(u"50°"_s),
             qPrintable(onArc));
}

void AccessibilityTest::tabFollowsTheFocusOrder() {
    Widgets& w = window->widgets();
    // After start-up the option buttons are disabled, so Tab passes them.
    const std::vector<QWidget*> expected = {w.gamen,       w.Command1,  w.Command2,  w.Command3,
                                            w.Command4,    w.Command5,  w.Check1[0], w.Check1[1],
                                            w.Check1[2],   w.Check1[3], w.Check1[4], w.Check2[0],
                                            w.Check3,      w.Command6,  w.Check4,    w.Command7[0],
                                            w.Command7[1], w.Check2[1], w.Check5};
    w.gamen->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), w.gamen);
    for (size_t i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() == expected[i],
                 qPrintable(QString("step %1: %2").arg(i).arg(Name(QApplication::focusWidget()))));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.gamen);  // round again
}

// Space works every focused control; Return and the keypad's Enter press a
// focused button, as on the desktops teachers know, and leave boxes and
// options alone.
void AccessibilityTest::keysActivateTheFocusedControl_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<bool>("works");
    const auto row = [](const char* name, const char* control, int key, bool keypad, bool works) {
        QTest::newRow(name) << QString::fromLatin1(control) << key << keypad << works;
    };
    row("grid-button-space", "Command4", Qt::Key_Space, false, true);
    row("grid-button-return", "Command4", Qt::Key_Return, false, true);
    row("grid-button-keypad-enter", "Command4", Qt::Key_Enter, true, true);
    row("auxiliary-box-space", "Check4", Qt::Key_Space, false, true);
    row("auxiliary-box-return", "Check4", Qt::Key_Return, false, false);
    row("readout-box-space", "Check2(0)", Qt::Key_Space, false, true);
    row("readout-box-keypad-enter", "Check2(0)", Qt::Key_Enter, true, false);
}

void AccessibilityTest::keysActivateTheFocusedControl() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(bool, works);
    Form& f = window->form();
    Widgets& w = window->widgets();
    QWidget* focused = control == "Command4" ? static_cast<QWidget*>(w.Command4)
                       : control == "Check4" ? static_cast<QWidget*>(w.Check4)
                                             : static_cast<QWidget*>(w.Check2[0]);
    focused->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), focused);
    QTest::keyClick(focused, Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
    if (control == "Command4") {
        QCOMPARE(f.gridShown, int(works));
        QCOMPARE(IsBold(w.Command4), works);
        // Held down, the key presses the button once.
        QTest::keyPress(focused, Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QKeyEvent repeat(QEvent::KeyPress, key, keypad ? Qt::KeypadModifier : Qt::NoModifier,
                         QString(), true);
        QApplication::sendEvent(focused, &repeat);
        QApplication::sendEvent(focused, &repeat);
        QTest::keyRelease(focused, Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(f.gridShown, 0);
    } else if (control == "Check4") {
        QCOMPARE(w.Check4->isChecked(), works);
        QCOMPARE(f.Line1[2].Visible, works);
    } else {
        QCOMPARE(w.Label5[0]->isVisible(), works);
    }
}

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
