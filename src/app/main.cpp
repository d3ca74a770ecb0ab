#include <QApplication>

#include "FitScreen.h"
#include "Form1.h"
#include "QuitAfterFirstPaint.h"

int main(int argc, char* argv[]) {
    // --fit: the window as large as the screen allows, for the projector.
    if (WantsFit(argc, argv))
        SetFitScaleFactor(argc, argv, QSize(Form1::kClientWidth, Form1::kClientHeight));
    QApplication app(argc, argv);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("inscribed-angle"));
    Form1 window;
    // Set only by the start-up measurement.
    QuitAfterFirstPaint quitAfterFirstPaint;
    if (qEnvironmentVariableIntValue("INSCRIBED_EXIT_AFTER_FIRST_PAINT") == 1)
        window.installEventFilter(&quitAfterFirstPaint);
    window.show();
    return app.exec();
}
