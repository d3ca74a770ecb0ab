// Every control can be named by assistive technology, Tab follows the
// window's focus order, and Space works the focused control.
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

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
    void spaceActivatesTheFocusedControl_data();
    void spaceActivatesTheFocusedControl();
};

void AccessibilityTest::everyControlIsNamed() {
    QStringList names, focusable;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // gamen's frame holds it and is no control of its own.
        if (w == window->form().gamen->parentWidget()) continue;
        const QString name = Name(w);
        QVERIFY2(!name.isEmpty(), qPrintable(w->metaObject()->className()));
        // An option's name also says which choice it belongs to.
        if (qobject_cast<QRadioButton*>(w))
            QVERIFY2(name.endsWith(u' ' + static_cast<QRadioButton*>(w)->text()), qPrintable(name));
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            QCOMPARE(name, b->text());
        // No two controls that take the focus share a name.
        if (w->focusPolicy() != Qt::NoFocus)
            QVERIFY2(!focusable.contains(name), qPrintable(name + u" twice"_s));
        if (w->focusPolicy() != Qt::NoFocus) focusable << name;
        names << name;
    }
    const Form& f = window->form();
    QCOMPARE(Name(f.Option2[0]), u"直線の色 赤"_s);
    QCOMPARE(Name(f.Option2[3]), u"直線の色 白"_s);
    QCOMPARE(Name(f.Option1[4]), u"太字 赤"_s);
    QCOMPARE(Name(f.Option1[7]), u"太字 消しゴム"_s);
    QCOMPARE(Name(f.Option1[0]), u"細字 赤"_s);
    QCOMPARE(Name(f.Option1[3]), u"細字 消しゴム"_s);
    QCOMPARE(f.Option1[3]->text(), u"消しゴム"_s);  // the caption as laid out
    qInfo().noquote() << "accessible names:" << names.join(u" | "_s);
    QVERIFY(names.contains(u"初期画面"_s));
    QVERIFY(names.contains(u"円周角に対する弧"_s));
    QVERIFY(names.contains(u"作図エリア (drawing area)"_s));
    QCOMPARE(names.size(), 41);  // every control of the layout, gamen included
}

void AccessibilityTest::drawingAreaDescribesTheFigure() {
    Form& f = window->form();
    const QString initial = f.gamen->accessibleDescription();
    QVERIFY2(initial.contains(u"P (110°)"_s) && initial.contains(u"中心角 AOB 100°"_s),
             qPrintable(initial));
    f.Check4->click();  // any handler refreshes it
    f.angleA = 300;
    f.Check4->click();
    QVERIFY2(f.gamen->accessibleDescription().contains(u"A (300°)"_s),
             qPrintable(f.gamen->accessibleDescription()));
    // A drag brings it up to date when it ends.
    QTest::mousePress(f.gamen, Qt::LeftButton, {}, QPoint(int(f.px), int(f.py)));
    QTest::mouseMove(f.gamen, QPoint(400, 40));  // straight above O: P at 90
    QTest::mouseRelease(f.gamen, Qt::LeftButton, {}, QPoint(400, 40));
    QVERIFY2(f.gamen->accessibleDescription().contains(u"P (90°)"_s),
             qPrintable(f.gamen->accessibleDescription()));
}

void AccessibilityTest::tabFollowsTheFocusOrder() {
    Form& f = window->form();
    // After start-up the option buttons are disabled, so Tab passes them.
    const std::vector<QWidget*> expected = {f.gamen,       f.Command1,  f.Command2,  f.Command3,
                                            f.Command4,    f.Command5,  f.Check1[0], f.Check1[1],
                                            f.Check1[2],   f.Check1[3], f.Check1[4], f.Check2[0],
                                            f.Check3,      f.Command6,  f.Check4,    f.Command7[0],
                                            f.Command7[1], f.Check2[1], f.Check5};
    f.gamen->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), f.gamen);
    for (size_t i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() == expected[i],
                 qPrintable(QString("step %1: %2").arg(i).arg(Name(QApplication::focusWidget()))));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.gamen);  // round again
}

void AccessibilityTest::spaceActivatesTheFocusedControl_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("grid-button") << "Command4";
    QTest::newRow("auxiliary-box") << "Check4";
    QTest::newRow("readout-box") << "Check2(0)";
}

void AccessibilityTest::spaceActivatesTheFocusedControl() {
    QFETCH(QString, control);
    Form& f = window->form();
    QWidget* w = control == "Command4" ? static_cast<QWidget*>(f.Command4)
                 : control == "Check4" ? static_cast<QWidget*>(f.Check4)
                                       : static_cast<QWidget*>(f.Check2[0]);
    w->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), w);
    QTest::keyClick(w, Qt::Key_Space);
    if (control == "Command4") {
        QCOMPARE(f.gridShown, 1);
        QVERIFY(IsBold(f.Command4));
    } else if (control == "Check4") {
        QVERIFY(f.Check4->isChecked());
        QVERIFY(f.Line1[2].Visible);
    } else {
        QVERIFY(f.Label5[0]->isVisible());
    }
}

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
