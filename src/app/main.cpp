#include <QApplication>

#include "Form1.h"
#include "QuitAfterFirstPaint.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(INSCRIBED_APP_ID));
    Form1 window;
    // Set only by the start-up measurement.
    QuitAfterFirstPaint quitAfterFirstPaint;
    if (qEnvironmentVariableIntValue("INSCRIBED_EXIT_AFTER_FIRST_PAINT") == 1)
        window.installEventFilter(&quitAfterFirstPaint);
    window.show();
    return app.exec();
}
