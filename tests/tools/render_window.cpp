// Renders the window, as the program draws it, into a PNG file; used for
// the pictures of the README.
#include <QApplication>
#include <QCheckBox>

#include "Form1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    Form1 window;
    window.show();
    Form& f = window.form();
    const QString scene = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (scene == QLatin1String("readouts")) {
        f.Check2[0]->setChecked(true);
        f.Check2[1]->setChecked(true);
        f.Check4->setChecked(true);
    }
    f.gamen->Refresh();
    return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
