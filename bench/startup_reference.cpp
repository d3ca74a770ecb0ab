// The yardstick of the start-up measurement: a bare window of the program's
// size showing one label in the program's Japanese face, through the same
// font substitution, so both pay for loading the fonts. It ends once its
// first paint is done, as the program does when asked to.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "Fonts.h"
#include "QuitAfterFirstPaint.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    QWidget window;
    window.setFixedSize(917, 687);
    window.setWindowTitle(QStringLiteral(u"円周角の定理"));
    QLabel label(QStringLiteral(u"円周角の定理"), &window);
    label.setFont(LayoutFont(kGothic, 12, true));
    label.move(8, 8);
    QuitAfterFirstPaint quitAfterFirstPaint;
    window.installEventFilter(&quitAfterFirstPaint);
    window.show();
    return app.exec();
}
