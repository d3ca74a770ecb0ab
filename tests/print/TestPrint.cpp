/*
 * Shares one PDF print service, built on first call.
 */
#include "TestPrint.h"

#include <QTemporaryDir>

#include "PdfPrintService.h"

PrintService& TestPrint() {
    // Constructed first, so destroyed after print.
    static QTemporaryDir folder;
    static PdfPrintService print(folder.filePath(QStringLiteral("print.pdf")));
    return print;
}
