// The print module: all of the program that needs Qt's printing support and
// the printing service, loaded by the program the first time "印刷" is
// pressed.
#include <QtGlobal>

#include "PrintModule.h"
#include "SystemPrintService.h"

namespace {

QString OnSystemPrinter(QWidget& window) { return SystemPrintService().Print(window); }

const PrintModuleInterface kInterface{kPrintModuleVersion, OnSystemPrinter};

}  // namespace

extern "C" Q_DECL_EXPORT const PrintModuleInterface* inscribed_print_module() {
    return &kInterface;
}
