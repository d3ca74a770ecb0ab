#pragma once

#include <QtGlobal>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

class QEventLoop;

// Lets another thread wake a ServiceWait, so that it looks again whether
// what it waits for is done. Safe to ring from any thread at any time, also
// when nothing waits any more.
class ServiceBell {
public:
    void Ring();

private:
    friend class ServiceWait;
    std::mutex mutex_;
    QEventLoop* loop_ = nullptr;
};

// The window's side of a print that asks the printing service on another
// thread: while it lives, the busy cursor shows and one deadline runs, and
// each wait keeps the window painting while input waits until it is over.
// The program's end (a signal ends its loops) cuts every wait short: what
// is not done half a second later is given up.
class ServiceWait {
public:
    using Clock = std::chrono::steady_clock;
    enum class End { kDone, kTimedOut, kEnding };

    explicit ServiceWait(std::chrono::milliseconds deadline);
    ~ServiceWait();
    ServiceWait(const ServiceWait&) = delete;
    ServiceWait& operator=(const ServiceWait&) = delete;

    // Waits until `done()` holds, for at most `limit` and never beyond the
    // deadline. `done` is asked on this thread, whenever the bell rings and
    // at the start.
    End Until(const std::function<bool()>& done,
              std::chrono::milliseconds limit = std::chrono::hours(24));

    // Once the program is ending: waits until `done()` holds, up to `after`
    // after the end began, so that what is given up can tidy away.
    void AfterEnd(const std::function<bool()>& done, std::chrono::milliseconds after);

    const std::shared_ptr<ServiceBell>& bell() const { return bell_; }
    bool ending() const { return ending_; }

    // How long after the end began a wait still waits for its work.
    static constexpr std::chrono::milliseconds kGraceAfterEnd{500};

private:
    bool WaitInLoop(const std::function<bool()>& done, Clock::time_point until);
    void WaitWhileEnding(const std::function<bool()>& done, Clock::time_point until);

    const Clock::time_point deadline_;
    std::shared_ptr<ServiceBell> bell_ = std::make_shared<ServiceBell>();
    bool ending_ = false;
    Clock::time_point endedAt_;
};
