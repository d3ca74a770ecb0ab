/*
 * Requests activation, then waits, since the window system may grant it later.
 */
#include "WindowTest.h"

#include <QTest>

bool WindowTest::Activate() {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window.get());
}
