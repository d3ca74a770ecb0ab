#include "SystemPrinter.h"

#include <cups/cups.h>

#include <QPrinter>
#include <QPrinterInfo>

#include "PrintProblems.h"

namespace {

enum class Queue { Gone, Refusing, Accepting };

// Qt's printer information does not say whether a queue accepts jobs; the
// printing service does.
Queue QueueState(const QString& printerName) {
    // A name may carry an instance after a slash; the queue is before it.
    const QByteArray queue = printerName.section(u'/', 0, 0).toLocal8Bit();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
    if (!dest) return Queue::Gone;
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool refusing = accepting && qstrcmp(accepting, "false") == 0;
    cupsFreeDests(1, dest);
    return refusing ? Queue::Refusing : Queue::Accepting;
}

}  // namespace

std::unique_ptr<QPrinter> SystemPrinter(QString* problem) {
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    if (printers.isEmpty()) {
        *problem = print_problem::kNoPrinter;
        return nullptr;
    }
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) info = printers.front();
    // Qt reports a stopped queue as an error too.
    if (info.state() == QPrinter::Error) {
        *problem = print_problem::kPrinterError.arg(info.printerName());
        return nullptr;
    }
    switch (QueueState(info.printerName())) {
        case Queue::Gone:
            *problem = print_problem::kNoPrinter;
            return nullptr;
        case Queue::Refusing:
            *problem = print_problem::kNotAccepting.arg(info.printerName());
            return nullptr;
        case Queue::Accepting:
            break;
    }
    return std::make_unique<QPrinter>(info, QPrinter::ScreenResolution);
}

QString LastJobProblem() {
    // Qt sends the job when the painter ends and ignores the answer; the
    // answer stays readable as the last result of this thread.
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) return {};
    return print_problem::kJobFailed + u'\n' + QString::fromUtf8(cupsLastErrorString());
}
