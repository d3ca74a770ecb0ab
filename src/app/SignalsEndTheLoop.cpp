#include "SignalsEndTheLoop.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <cerrno>

namespace {

constexpr std::array kSignals = {SIGTERM, SIGINT, SIGHUP};

// The pipe's two ends: the handler writes into [0], the notifier reads [1].
int ends[2] = {-1, -1};
struct sigaction previous[kSignals.size()];

extern "C" void Note(int signo) {
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signo);
    // Full pipe: a signal is already waiting to be taken, which is enough.
    [[maybe_unused]] const ssize_t written = ::write(ends[0], &number, 1);
    errno = saved;
}

void Install() {
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls of the printing service go on.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        sigaction(kSignals[i], nullptr, &previous[i]);
        // A signal ignored from the start stays ignored, as nohup and a
        // shell's background jobs want it.
        if (previous[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &action, nullptr);
    }
}

void Restore() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous[i], nullptr);
}

}  // namespace

SignalsEndTheLoop::SignalsEndTheLoop(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0) {
        ends[0] = ends[1] = -1;
        return;  // the signals keep their default action
    }
    notifier_ = new QSocketNotifier(ends[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { Take(); });
    Install();
}

SignalsEndTheLoop::~SignalsEndTheLoop() {
    if (!notifier_) return;
    Restore();
    delete notifier_;
    ::close(ends[0]);
    ::close(ends[1]);
    ends[0] = ends[1] = -1;
}

void SignalsEndTheLoop::Take() {
    unsigned char number = 0;
    while (::read(ends[1], &number, 1) == 1) received_ = number;
    // Ends every running loop, the name dialog's included; a loop started
    // after this returns at once, so a failed print's message box cannot
    // keep the program waiting.
    QCoreApplication::exit(0);
}
