#include "SignalFreeThread.h"

#include <signal.h>

#include <system_error>

SignalFreeThread::SignalFreeThread(std::function<void()> work) {
    // A new thread inherits its creator's mask: the full one for the
    // moment it is made, then the creator's own again.
    sigset_t all, mine;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &mine);
    try {
        thread_ = std::thread(work);
    } catch (const std::system_error&) {
        // No thread to be had: the work is done here, at once.
        pthread_sigmask(SIG_SETMASK, &mine, nullptr);
        work();
        return;
    }
    pthread_sigmask(SIG_SETMASK, &mine, nullptr);
}

SignalFreeThread::~SignalFreeThread() { Join(); }

void SignalFreeThread::Join() {
    if (thread_.joinable()) thread_.join();
}
