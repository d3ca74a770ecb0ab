#include "PrintModule.h"
#include "SystemPrint.h"

WindowPrinter SystemPrint(QString* problem) {
    // Loaded once. A module that could not be loaded is looked for again at
    // the next print, so one put in place meanwhile is found.
    static const PrintModuleInterface* module = nullptr;
    if (!module) module = LoadPrintModule(PrintModuleFolders(), problem);
    if (!module) return {};
    return module->printOnSystemPrinter;
}
