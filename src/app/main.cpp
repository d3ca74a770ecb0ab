#include <QApplication>

#include "Form1.h"
#include "QuitAfterFirstPaint.h"
#include "SignalsEndTheLoop.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Set up before the window, so that it is destroyed after it.
    SignalsEndTheLoop signalsEndTheLoop;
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
