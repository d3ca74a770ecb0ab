// Soak: a million pointer moves of a drag of P with the arc band on, sent to
// the drawing area as Qt events. Prints the resident memory after the first
// thousand moves and at the end; memory must not grow with the moves.
//
//   soak_drag [MOVES]
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "Form1.h"
#include "PointerEvents.h"
#include "print/TestPrint.h"

namespace {

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long moves = argc > 1 ? std::atol(argv[1]) : 1000000;
    Form1 window(TestPrint());
    window.show();
    Form& f = window.form();
    Widgets& w = window.widgets();
    w.Check5->setChecked(true);
    SendLeft(w.gamen, QEvent::MouseButtonPress, QPointF(f.px, f.py));

    long afterThousand = 0;
    QElapsedTimer clock;
    clock.start();
    for (long i = 0; i < moves; ++i) {
        // Round and round the circle, a little outside it, one degree a move.
        const double a = 3.14 * double(i % 360) / 180;
        SendLeft(w.gamen, QEvent::MouseMove,
                 QPointF(400 + 300 * std::cos(a), 325 - 300 * std::sin(a)));
        if (i % 64 == 0) QCoreApplication::processEvents();
        if (i + 1 == 1000) afterThousand = ResidentKb();
    }
    SendLeft(w.gamen, QEvent::MouseButtonRelease, QPointF(f.px, f.py));
    QCoreApplication::processEvents();
    const long atEnd = ResidentKb();
    std::printf(
        "soak: %ld moves in %.1f s; resident memory after 1000 moves %ld kB, after all "
        "%ld kB, growth %ld kB\n",
        moves, clock.elapsed() / 1000.0, afterThousand, atEnd, atEnd - afterThousand);
    return atEnd - afterThousand <= 1024 ? 0 : 1;
}
