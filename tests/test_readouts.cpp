// The angle readout texts and their check boxes.
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "AngleReadouts.h"
#include "TestSupport.h"

class ReadoutsTest : public QObject {
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void switchingReadouts();
};

void ReadoutsTest::texts_data() {
    QTest::addColumn<double>("angleA");
    QTest::addColumn<int>("turnsA");
    QTest::addColumn<double>("angleB");
    QTest::addColumn<int>("turnsB");
    QTest::addColumn<QString>("central");
    QTest::addColumn<QString>("inscribed");
    QTest::newRow("initial") << 220.0 << 0 << 320.0 << 0 << "100" << "50";
    QTest::newRow("reflex") << 320.0 << 0 << 220.0 << 0 << "260" << "130";
    QTest::newRow("floors-before-difference") << 220.7 << 0 << 320.2 << 0 << "100" << "50";
    QTest::newRow("same-angle") << 75.0 << 0 << 75.0 << 0 << "0" << "0";
    QTest::newRow("odd-33") << 10.0 << 0 << 43.0 << 0 << "33" << "16.5";
    QTest::newRow("odd-359") << 1.0 << 0 << 0.0 << 0 << "359" << "179.5";
    QTest::newRow("odd-1") << 100.0 << 0 << 101.9 << 0 << "1" << "0.5";
    QTest::newRow("winding-A") << 300.0 << -1 << 340.0 << 0 << "40" << "20";
    QTest::newRow("winding-B") << 200.0 << 0 << 10.0 << 1 << "170" << "85";
    QTest::newRow("wrap-past-zero") << 300.0 << 0 << 40.0 << 0 << "100" << "50";
    QTest::newRow("fraction-below-whole") << 10.99 << 0 << 11.0 << 0 << "1" << "0.5";
}

void ReadoutsTest::texts() {
    QFETCH(double, angleA);
    QFETCH(int, turnsA);
    QFETCH(double, angleB);
    QFETCH(int, turnsB);
    const ReadoutTexts t = AngleReadoutTexts(angleA, turnsA, angleB, turnsB);
    QTEST(t.central, "central");
    QTEST(t.inscribed, "inscribed");
}

void ReadoutsTest::switchingReadouts() {
    auto window = MakeWindow();
    Form& f = window->form();
    f.Label5[0]->setText("stale");
    f.Check2[0]->setChecked(true);
    QVERIFY(f.Label5[0]->isVisible() && f.Label6[0]->isVisible());
    QCOMPARE(f.Label5[0]->text(), QStringLiteral("100"));
    f.Check2[1]->setChecked(true);
    QVERIFY(f.Label6[1]->isVisible());
    f.Check2[0]->setChecked(false);
    QVERIFY(f.Label5[0]->isHidden() && f.Label6[0]->isHidden());
    QVERIFY(f.Label6[1]->isVisible());
}

QTEST_MAIN(ReadoutsTest)
#include "test_readouts.moc"
