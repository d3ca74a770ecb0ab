#pragma once

#include "PrintService.h"

// Prints on the system's printer (SystemPrinter) with the print job linked
// in: what the print module runs, and what tests of the job itself use.
class SystemPrintService final : public PrintService {
public:
    QString WhyUnavailable() override { return {}; }
    QString Print(QWidget& window) override;
};
