#include "SystemPrintService.h"

#include "OpenFiles.h"
#include "PrintProblems.h"
#include "ServiceWait.h"
#include "SystemPrinter.h"
#include "WindowPrint.h"

namespace {

// Files a print may open at once: the connection to the printing service,
// the client's settings and name lookups, with room to spare. Where even
// these cannot be opened, a print would fail for reasons that say nothing,
// and libraries underneath end the program rather than fail.
constexpr int kFilesForPrint = 8;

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
