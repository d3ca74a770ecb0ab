#pragma once

#include <QStringList>

#include "PrintModule.h"
#include "PrintService.h"

// Prints on the system's printer through the print module, which it loads
// the first time it is asked, so that making the window loads neither Qt's
// printing support nor the printing service's libraries. A module that
// could not be loaded is looked for again the next time, so one put in
// place meanwhile is found.
class ModulePrintService final : public PrintService {
public:
    // Looks for the module in `folders`, as LoadPrintModule does; by default
    // in those of the running program, which need the application object.
    explicit ModulePrintService(QStringList folders = PrintModuleFolders());

    QString WhyUnavailable() override;
    QString Print(QWidget& window) override;

private:
    QStringList folders_;
    const PrintModuleInterface* module_ = nullptr;
};
