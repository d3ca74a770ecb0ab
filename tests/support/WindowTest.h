#pragma once

#include <QObject>
#include <memory>

#include "TestSupport.h"

// The window fixture of the tests: each test function gets a freshly loaded
// window, shown offscreen, which is gone after it. A test class that needs
// more before each function runs its own init() and calls this one first.
class WindowTest : public QObject {
    Q_OBJECT
protected:
    std::unique_ptr<Form1> window;
    Form& f() { return window->form(); }
    Widgets& w() { return window->widgets(); }
    DrawingArea* gamen() { return window->gamen(); }
    // Makes the window the active one, as a click on it would; false when the
    // platform does not report it active.
    bool Activate();

protected slots:
    void init() { window = MakeWindow(); }
    void cleanup() { window.reset(); }
};
