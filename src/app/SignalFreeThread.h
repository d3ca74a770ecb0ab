#pragma once

#include <functional>
#include <thread>

// A thread for start-up work done while Qt sets itself up. It starts with
// every signal blocked, so that no handler of the program runs on it and
// signals go to the main thread as if it were alone. Its work must touch
// nothing of the program's own: the thread ends (Join) before the window
// exists, and from then on everything runs on the main thread.
class SignalFreeThread {
public:
    explicit SignalFreeThread(std::function<void()> work);
    // Joins.
    ~SignalFreeThread();
    SignalFreeThread(const SignalFreeThread&) = delete;
    SignalFreeThread& operator=(const SignalFreeThread&) = delete;

    // Waits for the work to end; returns at once after the first time.
    void Join();

private:
    std::thread thread_;
};
