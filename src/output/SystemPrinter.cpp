#include "SystemPrinter.h"

#include <cups/cups.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <atomic>
#include <memory>
#include <thread>

#include "PrintProblems.h"

namespace {

// How long the printing service may take to answer before it is taken to
// hang; a running server answers in milliseconds, even a remote one.
constexpr int kServiceAnswerMs = 5000;

// One question to the printing service, asked on a thread of its own, so
// that a server that takes the connection but never answers (stopped, or
// hung) blocks that thread and not the window.
struct ServiceQuestion {
    std::atomic<bool> answered{false};
};

std::shared_ptr<ServiceQuestion> Ask() {
    auto question = std::make_shared<ServiceQuestion>();
    std::thread([question] {
        // The server's default printer: a request that always goes to the
        // server, whatever the environment and the user's options say.
        ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
        question->answered = true;
    }).detach();
    return question;
}

// Whether the printing service answers, or says it is not there, within
// the time limit. The window keeps painting meanwhile; input waits. A
// question left unanswered is waited for again at the next print rather
// than asked anew, so a hung server ties up one thread only.
bool ServiceAnswers() {
    static std::shared_ptr<ServiceQuestion> question;
    if (!question || question->answered) question = Ask();
    QElapsedTimer clock;
    clock.start();
    // Events are taken one by one rather than in a loop of their own, which
    // the program's end would stop: a signal that ends the program lets the
    // print it arrived in go on.
    QTimer tick;
    tick.start(10);
    while (!question->answered && clock.elapsed() < kServiceAnswerMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
    return question->answered;
}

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
    // Qt asks the service for its printers with no time limit.
    if (!ServiceAnswers()) {
        *problem = print_problem::kServiceSilent;
        return nullptr;
    }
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
