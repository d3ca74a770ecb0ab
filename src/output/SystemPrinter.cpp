#include "SystemPrinter.h"

#include <signal.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "CupsJob.h"
#include "PrintProblems.h"
#include "ServiceWait.h"

namespace {

using namespace std::chrono_literals;

// How long the printing service may take to name its printer before it is
// taken to hang; a running server answers in milliseconds, even a remote
// one.
constexpr auto kChoosingLimit = 5000ms;
// How long a given-up job's thread may try to cancel it on the server.
constexpr auto kCancelLimit = 10s;
// After the program's end began: how long the window waits for a job given
// up to be cancelled, so that the program ends within a second.
constexpr auto kCancelAfterEnd = 900ms;

}  // namespace

// What the window and the job's thread share. The thread keeps it alive for
// as long as it runs, which may be longer than the print.
struct PrinterTalk {
    std::mutex mutex;
    std::condition_variable documentCame;
    std::shared_ptr<ServiceBell> bell;
    // From the thread.
    bool chosen = false, sent = false, over = false;
    QString problem;
    QPageLayout page;
    // From the window.
    bool haveDocument = false, givenUp = false;
    QByteArray pdf;

    void Tell(const std::function<void()>& change) {
        {
            const std::lock_guard lock(mutex);
            change();
        }
        bell->Ring();
    }
    bool Holds(const bool& flag) {
        const std::lock_guard lock(mutex);
        return flag;
    }
    bool GivenUp() { return Holds(givenUp); }
};

namespace {

void Converse(const std::shared_ptr<PrinterTalk>& talk) {
    CupsJob job([&talk] { return !talk->GivenUp(); });
    QPageLayout page;
    const QString problem = job.Choose(&page);
    talk->Tell([&] {
        talk->chosen = true;
        talk->problem = problem;
        talk->page = page;
    });
    QByteArray pdf;
    if (problem.isEmpty()) {
        std::unique_lock lock(talk->mutex);
        talk->documentCame.wait(lock, [&] { return talk->haveDocument || talk->givenUp; });
        pdf = std::move(talk->pdf);
    }
    if (!pdf.isEmpty()) {
        const QString sent = job.Submit(pdf);
        talk->Tell([&] {
            talk->sent = true;
            talk->problem = sent;
        });
        job.CancelLeftover(std::chrono::steady_clock::now() + kCancelLimit);
    }
    talk->Tell([&] { talk->over = true; });
}

// The thread's signals stay with the window's: it neither takes the
// program's end nor dies of a connection the server closed. A thread that
// cannot be started is a print that cannot be sent.
void StartWithSignalsBlocked(const std::shared_ptr<PrinterTalk>& talk) {
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    try {
        std::thread(Converse, talk).detach();
    } catch (const std::system_error& error) {
        talk->chosen = talk->over = true;
        talk->problem = print_problem::kJobFailed + u'\n' + QString::fromLocal8Bit(error.what());
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace

SystemPrinter::SystemPrinter(ServiceWait& wait)
    : wait_(wait), talk_(std::make_shared<PrinterTalk>()) {
    talk_->bell = wait.bell();
    StartWithSignalsBlocked(talk_);
}

SystemPrinter::~SystemPrinter() {
    {
        const std::lock_guard lock(talk_->mutex);
        if (talk_->over) return;
        talk_->givenUp = true;
    }
    talk_->documentCame.notify_one();
    // A program that ends gives the cancel a moment; otherwise the window
    // goes on and the thread finishes by itself.
    wait_.AfterEnd([this] { return talk_->Holds(talk_->over); }, kCancelAfterEnd);
}

std::optional<QPageLayout> SystemPrinter::Page(QString* problem) {
    if (wait_.Until([this] { return talk_->Holds(talk_->chosen); }, kChoosingLimit) !=
        ServiceWait::End::kDone) {
        *problem = print_problem::kServiceSilent;
        return std::nullopt;
    }
    const std::lock_guard lock(talk_->mutex);
    if (!talk_->problem.isEmpty()) {
        *problem = talk_->problem;
        return std::nullopt;
    }
    return talk_->page;
}

QString SystemPrinter::Send(QByteArray pdf) {
    {
        const std::lock_guard lock(talk_->mutex);
        talk_->pdf = std::move(pdf);
        talk_->haveDocument = true;
    }
    talk_->documentCame.notify_one();
    if (wait_.Until([this] { return talk_->Holds(talk_->sent); }) != ServiceWait::End::kDone)
        return print_problem::kServiceSilent;
    const std::lock_guard lock(talk_->mutex);
    return talk_->problem;
}
