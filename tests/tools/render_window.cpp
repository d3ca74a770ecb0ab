// Renders the window, as the program draws it, into a PNG file; used for
// the pictures of the README.
//
//   render-window OUT.png [initial|drag]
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
void DragInProgress(Form& f) {
    f.Check2[0]->setChecked(true);
    f.Check2[1]->setChecked(true);
    f.Check4->setChecked(true);
    f.Check5->setChecked(true);
    f.Command7[0]->click();
    SendLeft(f.gamen, QEvent::MouseButtonPress, QPointF(f.px, f.py));
    for (double a = 110; a <= 150; a += 5) SendLeft(f.gamen, QEvent::MouseMove, OnCircle(a));
    SendLeft(f.gamen, QEvent::MouseButtonRelease, OnCircle(150));
    f.Command7[0]->click();
    SendLeft(f.gamen, QEvent::MouseButtonPress, QPointF(f.px, f.py));
    for (double a = 150; a <= 175; a += 5) SendLeft(f.gamen, QEvent::MouseMove, OnCircle(a));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    Form1 window(TestPrint());
    window.show();
    Form& f = window.form();
    const QString scene = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (scene == QLatin1String("drag")) DragInProgress(f);
    f.gamen->Refresh();
    return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
