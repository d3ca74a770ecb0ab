// The start-up thread: its work runs on a thread of its own with every
// signal blocked, the caller's own mask is left as it was, and the work is
// done once it is joined.
#include <QTest>
#include <atomic>
#include <csignal>

#include "SignalFreeThread.h"

namespace {

sigset_t MaskNow() {
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    return mask;
}

// The signals that can be blocked, which a full mask holds: all but SIGKILL
// and SIGSTOP, and the real-time ones the C library keeps to itself.
std::vector<int> BlockableSignals() {
    std::vector<int> blockable;
    for (int s = 1; s < 32; ++s)
        if (s != SIGKILL && s != SIGSTOP) blockable.push_back(s);
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) blockable.push_back(s);
    return blockable;
}

}  // namespace

class SignalFreeThreadTest : public QObject {
    Q_OBJECT
private slots:
    void workRunsElsewhereWithEverySignalBlocked() {
        const std::thread::id caller = std::this_thread::get_id();
        std::thread::id ranOn;
        sigset_t mask;
        sigemptyset(&mask);
        {
            SignalFreeThread thread([&] {
                ranOn = std::this_thread::get_id();
                mask = MaskNow();
            });
            thread.Join();
        }
        QVERIFY(ranOn != std::thread::id());
        QVERIFY(ranOn != caller);
        for (const int s : BlockableSignals())
            QVERIFY2(sigismember(&mask, s), qPrintable(QStringLiteral("signal %1").arg(s)));
    }

    // The caller's mask, whatever it holds, is the same after the start.
    void callerMaskKept() {
        const sigset_t before = MaskNow();
        sigset_t some;
        sigemptyset(&some);
        sigaddset(&some, SIGUSR2);
        pthread_sigmask(SIG_SETMASK, &some, nullptr);
        std::atomic<bool> release = false;
        SignalFreeThread thread([&] {
            while (!release) std::this_thread::yield();
        });
        const sigset_t after = MaskNow();
        release = true;
        thread.Join();
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        for (const int s : BlockableSignals()) QCOMPARE(bool(sigismember(&after, s)), s == SIGUSR2);
    }

    // Joined once, again, or by the destructor alone: the work is done.
    void joinedWorkIsDone() {
        std::atomic<int> runs = 0;
        {
            SignalFreeThread thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ++runs;
            });
            thread.Join();
            QCOMPARE(runs.load(), 1);
            thread.Join();
        }
        {
            SignalFreeThread thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ++runs;
            });
        }
        QCOMPARE(runs.load(), 2);
    }
};

QTEST_GUILESS_MAIN(SignalFreeThreadTest)
#include "test_signal_free_thread.moc"
