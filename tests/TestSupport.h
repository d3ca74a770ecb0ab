#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QTemporaryDir>
#include <memory>

#include "Form1.h"
#include "print/TestPrint.h"

// A freshly loaded window that prints with `print`, shown offscreen.
std::unique_ptr<Form1> MakeWindow(PrintService& print);
// The same, printing with TestPrint().
inline std::unique_ptr<Form1> MakeWindow() { return MakeWindow(TestPrint()); }

// What gamen shows now: raster and overlays.
QImage RenderGamen(Form1& window);

// Points the printing service at a socket in `scratch` where none listens, so
// that no printer is found, whatever the machine has set up.
void UseNoPrintingService(const QTemporaryDir& scratch);

// The window fixture of the tests: each test function gets a freshly loaded
// window, shown offscreen, which is gone after it. A test class that needs
// more before each function runs its own init() and calls this one first.
class WindowTest : public QObject {
    Q_OBJECT
protected:
    std::unique_ptr<Form1> window;
    Form& f() { return window->form(); }
    DrawingArea* gamen() { return window->form().gamen; }
    // Makes the window the active one, as a click on it would; false when the
    // platform does not report it active.
    bool Activate();

protected slots:
    void init() { window = MakeWindow(); }
    void cleanup() { window.reset(); }
};
