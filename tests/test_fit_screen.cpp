// The factor --fit starts the window at: the largest, in hundredths, at
// which the client area and the window manager's frame fit the screen.
#include <QTest>

#include "FitScreen.h"

class FitScreenTest : public QObject {
    Q_OBJECT
private slots:
    void factor_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<double>("factor");
        const QMargins none, titled(4, 30, 4, 4);
        // 1080 / 687 = 1.572..., 1920 / 917 = 2.09...: the height decides.
        QTest::newRow("projector") << QRect(0, 0, 1920, 1080) << none << 1.57;
        QTest::newRow("projector-with-frame") << QRect(0, 0, 1920, 1080) << titled << 1.52;
        // A panel at the top: the available area starts below it.
        QTest::newRow("panel") << QRect(0, 32, 1920, 1048) << titled << 1.47;
        QTest::newRow("laptop") << QRect(0, 0, 1366, 768) << none << 1.11;
        // A narrow screen: the width decides.
        QTest::newRow("portrait") << QRect(0, 0, 1080, 1920) << none << 1.17;
        // Smaller than the window: scaled down to fit.
        QTest::newRow("netbook") << QRect(0, 0, 1024, 600) << titled << 0.82;
        QTest::newRow("no-room") << QRect(0, 0, 100, 50) << titled << 0.25;
        QTest::newRow("no-screen") << QRect() << none << 1.0;
    }
    void factor() {
        QFETCH(QRect, available);
        QFETCH(QMargins, frame);
        QFETCH(double, factor);
        const QSize client(917, 687);
        const double f = FitScaleFactor(client, available, frame);
        QCOMPARE(f, factor);
        if (available.isEmpty() || f == 0.25) return;
        // It fits, and a hundredth more would not.
        const auto fits = [&](double k) {
            return client.width() * k + frame.left() + frame.right() <= available.width() &&
                   client.height() * k + frame.top() + frame.bottom() <= available.height();
        };
        QVERIFY(fits(f));
        QVERIFY(!fits(f + 0.01));
    }
    void option() {
        char program[] = "inscribed-angle", fit[] = "--fit", other[] = "--fitting";
        char* with[] = {program, fit, nullptr};
        char* without[] = {program, other, nullptr};
        QVERIFY(WantsFit(2, with));
        QVERIFY(!WantsFit(2, without));
        QVERIFY(!WantsFit(1, with));
    }
};

QTEST_GUILESS_MAIN(FitScreenTest)
#include "test_fit_screen.moc"
