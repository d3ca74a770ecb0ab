// The program's window on the Wayland compositor the environment names, with
// P dragged from 110° to 160°. The drag enters Qt where the Wayland platform
// hands on the compositor's pointer events, so it takes the same way through
// the window as a real one. Prints "dragged" once the figure shows the drag,
// then stays until terminated, so that the compositor's screen can be taken.
#include <QApplication>
#include <QTest>
#include <cmath>
#include <cstdio>

#include "Form1.h"
#include "print/TestPrint.h"

namespace {

QPointF OnCircle(double degrees) {
    const double a = 3.14 * degrees / 180;
    return {400 + 260 * std::cos(a), 325 - 260 * std::sin(a)};
}

// Qt Test's pointer events on the window enter Qt through its window-system
// interface, where the platform delivers the compositor's.
QPoint OnWindow(Form1& window, QPointF onGamen) {
    return window.widgets().gamen->mapTo(&window, onGamen.toPoint());
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        std::fprintf(stderr, "not on Wayland but on %s\n",
                     qPrintable(QGuiApplication::platformName()));
        return 1;
    }
    QGuiApplication::setDesktopFileName(QStringLiteral(INSCRIBED_APP_ID));
    Form1 window(TestPrint());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;

    Form& f = window.form();
    QWindow* surface = window.windowHandle();
    QTest::mousePress(surface, Qt::LeftButton, {}, OnWindow(window, QPointF(f.px, f.py)));
    for (double a = 110; a <= 160; a += 5) QTest::mouseMove(surface, OnWindow(window, OnCircle(a)));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, OnWindow(window, OnCircle(160)));
    if (std::abs(f.angleP - 160) > 1) {
        std::fprintf(stderr, "P at %g degrees after the drag, not 160\n", f.angleP);
        return 1;
    }
    // Let the repaint reach the compositor before the screen is taken.
    QTest::qWait(500);
    std::puts("dragged");
    std::fflush(stdout);
    return app.exec();
}
