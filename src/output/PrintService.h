#pragma once

#include <QString>

class QWidget;

// What "印刷" prints the window with, handed to the window by whoever makes
// it: the program prints through the print module (ModulePrintService),
// tests and tools into PDF files (PdfPrintService) or on the system's
// printer linked in (SystemPrintService).
class PrintService {
public:
    virtual ~PrintService() = default;

    // Why nothing can be printed at all, asked before the name is: an empty
    // text when a print can be tried. A printer that turns out to be
    // unusable is reported by Print.
    virtual QString WhyUnavailable() = 0;

    // Prints `window` on one landscape page and ends the job. Returns why it
    // could not, or an empty text. Changes nothing in the window.
    virtual QString Print(QWidget& window) = 0;
};
