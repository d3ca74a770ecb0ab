/*
 * Hands out a printing function linked in directly, leaving the problem text untouched.
 */
#include "SystemPrint.h"

#include <QPrinter>

#include "SystemPrinter.h"
#include "WindowPrint.h"

WindowPrinter SystemPrint(QString*) {
    return [](QWidget& window) { return PrintOn(window, SystemPrinter); };
}
