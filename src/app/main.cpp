#include <QApplication>

#include "DisplayCheck.h"
#include "FileLimit.h"
#include "FitScreen.h"
#include "FontconfigSetUp.h"
#include "Form1.h"
#include "ModulePrintService.h"
#include "QuitAfterFirstPaint.h"
#include "ScaleFactor.h"
#include "SignalsEndTheLoop.h"

int main(int argc, char* argv[]) {
    // Before anything opens files.
    RaiseOpenFileLimit();
    // fontconfig's set-up, which the first text waits for, runs while Qt
    // starts.
    SignalFreeThread fontconfig = StartFontconfigSetUp();
    // Qt would abort, with a message about its plugins, where it finds no
    // display to open or no plugin for the platform it is asked for.
    PlatformProbe probe;
    if (!QtPlatformWillStart(argc, argv, &probe)) return 1;
    // A factor Qt cannot draw at would leave no window or exhaust memory.
    KeepScaleFactorSensible();
    // --fit: the window as large as the screen allows, for the projector.
    if (WantsFit(argc, argv))
        SetFitScaleFactor(argc, argv, QSize(Form1::kClientWidth, Form1::kClientHeight));
    QApplication app(argc, argv);
    probe = PlatformProbe();  // Qt has its own now
    fontconfig.Join();
    // Set up before the window, so that it is destroyed after it.
    SignalsEndTheLoop signalsEndTheLoop;
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(INSCRIBED_APP_ID));
    // "印刷" prints through the print module, loaded when it is first
    // pressed; the service outlives the window.
    ModulePrintService print;
    Form1 window(print);
    // Set by the start-up measurement (bench/measure_startup.sh), and by
    // the tests that start the real program and need it to end by itself
    // once it has painted. The measurement needs the program to tell when
    // its first paint is done, which nothing outside the process can see
    // (on the offscreen platform there is no screen at all).
    QuitAfterFirstPaint quitAfterFirstPaint;
    if (qEnvironmentVariableIntValue("INSCRIBED_EXIT_AFTER_FIRST_PAINT") == 1)
        window.installEventFilter(&quitAfterFirstPaint);
    window.show();
    return app.exec();
}
