// Which QT_SCALE_FACTOR the program starts at, and what it does with one
// that makes no sense.
#include <QTest>
#include <cmath>

#include "ScaleFactor.h"

// Feeds texts to the scale factor check and compares the verdicts, then runs the step that acts on
// them against the real process environment. The data tables pair each text with its expected
// factor, and kept() also says whether the variable survives. The environment is the state shared
// between kept()'s rows, so each row sets the variable first and clears it again.
class ScaleFactorTest : public QObject {
    Q_OBJECT
private slots:
    void judged_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("factor");  // NaN where it is refused
        // NaN can mark refusal because no accepted factor is NaN; judged() must test it with
        // std::isnan, as NaN compares unequal even to itself.
        const double refused = std::nan("");
        QTest::newRow("1") << QByteArray("1") << 1.0;
        QTest::newRow("1.5") << QByteArray("1.5") << 1.5;
        QTest::newRow("2") << QByteArray("2") << 2.0;
        QTest::newRow("8") << QByteArray("8") << 8.0;
        QTest::newRow("spaces") << QByteArray(" 1.25 ") << 1.25;
        QTest::newRow("exponent") << QByteArray("2e0") << 2.0;
        QTest::newRow("below-1") << QByteArray("0.99") << refused;
        QTest::newRow("half") << QByteArray("0.5") << refused;
        QTest::newRow("0") << QByteArray("0") << refused;
        QTest::newRow("tiny") << QByteArray("1e-6") << refused;
        QTest::newRow("negative") << QByteArray("-1") << refused;
        // With the "8" row this pins the upper end as inclusive: 8 is taken, 8.01 is not.
        QTest::newRow("above-8") << QByteArray("8.01") << refused;
        QTest::newRow("40") << QByteArray("40") << refused;
        QTest::newRow("100") << QByteArray("100") << refused;
        QTest::newRow("1e6") << QByteArray("1e6") << refused;
        QTest::newRow("nan") << QByteArray("nan") << refused;
        QTest::newRow("inf") << QByteArray("inf") << refused;
        QTest::newRow("-inf") << QByteArray("-inf") << refused;
        QTest::newRow("text") << QByteArray("large") << refused;
        // A parser that stops at the first odd character would read this as 1 and "2x" as 2, both
        // in range, so the whole text has to count.
        QTest::newRow("comma") << QByteArray("1,5") << refused;
        QTest::newRow("trailing") << QByteArray("2x") << refused;
        QTest::newRow("empty") << QByteArray("") << refused;
    }
    void judged() {
        QFETCH(QByteArray, text);
        QFETCH(double, factor);
        const std::optional<double> judged = SensibleScaleFactor(text.constData());
        if (std::isnan(factor)) {
            QVERIFY2(!judged, qPrintable(QStringLiteral("taken as %1").arg(judged.value_or(0))));
        } else {
            // QVERIFY returns on failure, so the dereference below is reached only with a value
            // present.
            QVERIFY(judged);
            QCOMPARE(*judged, factor);
        }
    }
    void unset() { QVERIFY(!SensibleScaleFactor(nullptr)); }

    // The message names the variable and the range, in both languages.
    void message() {
        const QString message = QString::fromUtf8(SenselessScaleFactorMessage());
        // Empty parts are dropped, so a closing newline does not add to the count of two.
        const QStringList lines = message.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].contains(QStringLiteral("環境変数 QT_SCALE_FACTOR")));
        QVERIFY(lines[0].contains(QStringLiteral("1 から 8")));
        QVERIFY(lines[1].startsWith(QStringLiteral("inscribed-angle: QT_SCALE_FACTOR")));
        QVERIFY(lines[1].contains(QStringLiteral("from 1 to 8")));
    }

    // What is left in the environment for Qt to read.
    void kept_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("left");
        QTest::newRow("sensible") << QByteArray("1.5") << 1.5 << true;
        QTest::newRow("too-large") << QByteArray("40") << 1.0 << false;
        QTest::newRow("nan") << QByteArray("nan") << 1.0 << false;
        QTest::newRow("empty") << QByteArray("") << 1.0 << false;
    }
    void kept() {
        QFETCH(QByteArray, text);
        QFETCH(double, factor);
        QFETCH(bool, left);
        qputenv("QT_SCALE_FACTOR", text);
        QCOMPARE(KeepScaleFactorSensible(), factor);
        // A refused text has to be gone from the environment, not merely answered with 1.0.
        QCOMPARE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"), left);
        if (left) QCOMPARE(qgetenv("QT_SCALE_FACTOR"), text);
        qunsetenv("QT_SCALE_FACTOR");
        // With the variable unset the answer is 1.0 too, whatever the row held before.
        QCOMPARE(KeepScaleFactorSensible(), 1.0);
    }
};

QTEST_GUILESS_MAIN(ScaleFactorTest)
#include "test_scale_factor.moc"
