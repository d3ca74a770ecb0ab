// Renders the window, as the program draws it, into a PNG file; used for
// the pictures of the README, and to compare two builds pixel by pixel.
//
//   render-window OUT.png [initial|drag|grid]
//
// "grid" is "drag" with the grid shown.
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <cmath>

#include "Form1.h"
#include "PointerEvents.h"
#include "print/TestPrint.h"

namespace {

QPointF OnCircle(double degrees) {
    const double a = 3.14 * degrees / 180;
    return {400 + 260 * std::cos(a), 325 - 260 * std::sin(a)};
}

// A lesson in progress: readouts and band on, two traces of P left, and P
// being dragged with the left button still held.
void DragInProgress(Form1& window) {
    const Form& f = window.form();
    Widgets& w = window.widgets();
    w.Check2[0]->setChecked(true);
    w.Check2[1]->setChecked(true);
    w.Check4->setChecked(true);
    w.Check5->setChecked(true);
    w.Command7[0]->click();
    SendLeft(w.gamen, QEvent::MouseButtonPress, QPointF(f.px, f.py));
    for (double a = 110; a <= 150; a += 5) SendLeft(w.gamen, QEvent::MouseMove, OnCircle(a));
    SendLeft(w.gamen, QEvent::MouseButtonRelease, OnCircle(150));
    w.Command7[0]->click();
    SendLeft(w.gamen, QEvent::MouseButtonPress, QPointF(f.px, f.py));
    for (double a = 150; a <= 175; a += 5) SendLeft(w.gamen, QEvent::MouseMove, OnCircle(a));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    Form1 window(TestPrint());
    window.show();
    const QString scene = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (scene == QLatin1String("grid")) window.widgets().Command4->click();
    if (scene == QLatin1String("drag") || scene == QLatin1String("grid")) DragInProgress(window);
    window.gamen()->Refresh();
    return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
