#pragma once

#include <chrono>

#include "PrintService.h"

// How long a print on the system's printer may take from the name's OK to
// the printing service's acceptance of the page, before it is given up and
// its job cancelled.
inline constexpr std::chrono::milliseconds kSystemPrintDeadline{10'000};

// Prints on the system's printer (SystemPrinter) with the print job linked
// in: what the print module runs, and what tests of the job itself use. The
// busy cursor shows while it waits for the printing service, which it does
// with the window painting and input held.
class SystemPrintService final : public PrintService {
public:
    QString WhyUnavailable() override { return {}; }
    QString Print(QWidget& window) override;
};
