#include "PdfPrintService.h"

#include <QPrinter>

#include "PrintProblems.h"
#include "WindowPrint.h"

QString PdfPrintService::Print(QWidget& window) {
    // With no file Qt would quietly print nowhere.
    if (file_.isEmpty()) return print_problem::kNoPrinter;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file_);
    return PrintWindow(window, printer);
}
