// The factor --fit starts the window at: the largest, in hundredths, at
// which the client area and the window manager's frame fit the screen,
// times a QT_SCALE_FACTOR given beforehand, never below 1 nor above 8.
#include <QTest>

#include "FitScreen.h"

class FitScreenTest : public QObject {
    Q_OBJECT
private slots:
    void factor_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<double>("given");
        QTest::addColumn<double>("factor");
        const QMargins none, titled(4, 30, 4, 4);
        // 1080 / 687 = 1.572..., 1920 / 917 = 2.09...: the height decides.
        QTest::newRow("projector") << QRect(0, 0, 1920, 1080) << none << 1.0 << 1.57;
        QTest::newRow("projector-with-frame") << QRect(0, 0, 1920, 1080) << titled << 1.0 << 1.52;
        // A panel at the top: the available area starts below it.
        QTest::newRow("panel") << QRect(0, 32, 1920, 1048) << titled << 1.0 << 1.47;
        QTest::newRow("laptop") << QRect(0, 0, 1366, 768) << none << 1.0 << 1.11;
        // A narrow screen: the width decides.
        QTest::newRow("portrait") << QRect(0, 0, 1080, 1920) << none << 1.0 << 1.17;
        // Smaller than the window at 1: Qt 6.4 would not draw it smaller,
        // so it starts at 1.
        QTest::newRow("netbook") << QRect(0, 0, 1024, 600) << titled << 1.0 << 1.0;
        QTest::newRow("800x600") << QRect(0, 0, 800, 600) << none << 1.0 << 1.0;
        QTest::newRow("640x480") << QRect(0, 0, 640, 480) << none << 1.0 << 1.0;
        QTest::newRow("1000x400") << QRect(0, 0, 1000, 400) << none << 1.0 << 1.0;
        QTest::newRow("no-room") << QRect(0, 0, 100, 50) << titled << 1.0 << 1.0;
        QTest::newRow("no-screen") << QRect() << none << 1.0 << 1.0;
        // Measured at a factor given beforehand, the screen is smaller by
        // it: 1920 x 1080 at 2 is 960 x 540, where 0.78 fits.
        QTest::newRow("given-2") << QRect(0, 0, 960, 540) << none << 2.0 << 1.56;
        // 1366 x 768 at 1.5 is 910 x 512: 0.74 would be below 1 in all.
        QTest::newRow("given-1.5-small") << QRect(0, 0, 910, 512) << none << 1.5 << 1.11;
        QTest::newRow("given-2-tiny") << QRect(0, 0, 320, 240) << none << 2.0 << 1.0;
        QTest::newRow("given-no-screen") << QRect() << none << 3.0 << 3.0;
        // A wall of screens: not above 8, however much room there is.
        QTest::newRow("huge") << QRect(0, 0, 16000, 9000) << none << 1.0 << 8.0;
        QTest::newRow("given-4-huge") << QRect(0, 0, 4000, 2250) << none << 4.0 << 8.0;
    }
    void factor() {
        QFETCH(QRect, available);
        QFETCH(QMargins, frame);
        QFETCH(double, given);
        QFETCH(double, factor);
        const QSize client(917, 687);
        const double f = FitScaleFactor(client, available, frame, given);
        QCOMPARE(f, factor);
        if (available.isEmpty() || f == 1 || f == 8) return;
        // It fits, and a hundredth more of the screen's own factor would
        // not.
        const auto fits = [&](double own) {
            return client.width() * own + frame.left() + frame.right() <= available.width() &&
                   client.height() * own + frame.top() + frame.bottom() <= available.height();
        };
        const double own = f / given;
        QVERIFY(fits(own - 1e-9));
        QVERIFY(!fits(own + 0.01));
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
