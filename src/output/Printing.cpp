/*
 * Wraps a printer source, borrowed by reference, as the callback PrintWithName prints through.
 */
#include "Printing.h"

void PrintWithName(Form& f, const PrinterSource& source) {
    PrintWithName(f, [&source](QWidget& window) { return PrintOn(window, source); });
}
