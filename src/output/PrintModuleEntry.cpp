// The print module: all of the program that needs Qt's printing support and
// the printing service, loaded by the program the first time "印刷" is
// pressed.
#include <QPrinter>
#include <QtGlobal>

#include "PrintModule.h"
#include "SystemPrinter.h"
#include "WindowPrint.h"

namespace {

QString OnSystemPrinter(QWidget& window) { return PrintOn(window, SystemPrinter); }

QString ToPdf(QWidget& window, const QString& path) { return PrintOn(window, PdfFile(path)); }

const PrintModuleInterface kInterface{kPrintModuleVersion, OnSystemPrinter, ToPdf};

}  // namespace

extern "C" Q_DECL_EXPORT const PrintModuleInterface* inscribed_print_module() {
    return &kInterface;
}
