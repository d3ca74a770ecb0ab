#include "SystemPrintService.h"

#include <QPrinter>

#include "SystemPrinter.h"
#include "WindowPrint.h"

QString SystemPrintService::Print(QWidget& window) {
    QString problem;
    const std::unique_ptr<QPrinter> printer = SystemPrinter(&problem);
    if (!printer) return problem;
    return PrintWindow(window, *printer);
}
