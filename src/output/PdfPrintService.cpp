#include "PdfPrintService.h"

#include <QPrinter>

#include "WindowPrint.h"

QString PdfPrintService::Print(QWidget& window) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file_);
    return PrintWindow(window, printer);
}
