/*
 * Both calls share one lazy load, whose result stays in module_ for later prints.
 */
#include "ModulePrintService.h"

#include <utility>

ModulePrintService::ModulePrintService(QStringList folders) : folders_(std::move(folders)) {}

QString ModulePrintService::WhyUnavailable() {
    QString problem;
    if (!module_) module_ = LoadPrintModule(folders_, &problem);
    return problem;
}

QString ModulePrintService::Print(QWidget& window) {
    // An empty text also means module_ is set, which the call below needs.
    if (QString problem = WhyUnavailable(); !problem.isEmpty()) return problem;
    return module_->printOnSystemPrinter(window);
}
