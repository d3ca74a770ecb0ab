#include "SystemPrintService.h"

#include "OpenFiles.h"
#include "PrintProblems.h"
#include "ServiceWait.h"
#include "SystemPrinter.h"
#include "WindowPrint.h"

namespace {

// Files a print opens at once: the connection to the printing service,
// its settings, name lookups, and what the libraries underneath open on
// their way. Without them some of those libraries end the program.
constexpr int kFilesForPrint = 16;

}  // namespace

QString SystemPrintService::Print(QWidget& window) {
    if (!CanOpenFiles(kFilesForPrint)) return print_problem::kTooFewFiles;
    ServiceWait wait(kSystemPrintDeadline);
    SystemPrinter printer(wait);
    QString problem;
    const std::optional<QPageLayout> page = printer.Page(&problem);
    if (!page) return problem;
    // The page is made here, on the window's thread, in a few milliseconds.
    QByteArray pdf = WindowPdf(window, *page, &problem);
    if (pdf.isEmpty()) return problem;
    return printer.Send(std::move(pdf));
}
