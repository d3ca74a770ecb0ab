#include "ServiceWait.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>

namespace {

// What a wait's own loop ends with when it is woken or its time is up;
// the program's end ends it with another.
constexpr int kWoken = 0x5157;

// How often a wait looks again once the program is ending, when its own
// loop can no longer run.
constexpr int kEndingTickMs = 10;

int MsUntil(ServiceWait::Clock::time_point until) {
    using namespace std::chrono;
    const auto left = duration_cast<milliseconds>(until - ServiceWait::Clock::now()).count();
    return int(std::clamp<long long>(left + 1, 0, 24 * 3600 * 1000));
}

}  // namespace

void ServiceBell::Ring() {
    const std::lock_guard lock(mutex_);
    if (QEventLoop* loop = loop_)
        QMetaObject::invokeMethod(
            loop, [loop] { loop->exit(kWoken); }, Qt::QueuedConnection);
}

ServiceWait::ServiceWait(std::chrono::milliseconds deadline) : deadline_(Clock::now() + deadline) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

ServiceWait::~ServiceWait() { QGuiApplication::restoreOverrideCursor(); }

ServiceWait::End ServiceWait::Until(const std::function<bool()>& done,
                                    std::chrono::milliseconds limit) {
    const Clock::time_point until = std::min(deadline_, Clock::now() + limit);
    while (!done()) {
        if (ending_) {
            WaitWhileEnding(done, std::min(until, endedAt_ + kGraceAfterEnd));
            return done() ? End::kDone : End::kEnding;
        }
        if (Clock::now() >= until) return End::kTimedOut;
        if (!WaitInLoop(done, until)) {
            ending_ = true;
            endedAt_ = Clock::now();
        }
    }
    return End::kDone;
}

void ServiceWait::AfterEnd(const std::function<bool()>& done, std::chrono::milliseconds after) {
    if (ending_) WaitWhileEnding(done, endedAt_ + after);
}

// One turn of a loop of the wait's own, which the bell and the time limit
// end; false when the program's end ended it instead.
bool ServiceWait::WaitInLoop(const std::function<bool()>& done, Clock::time_point until) {
    QEventLoop loop;
    {
        const std::lock_guard lock(bell_->mutex_);
        bell_->loop_ = &loop;
    }
    // A ring before the loop was there would be missed.
    const auto detach = qScopeGuard([this] {
        const std::lock_guard lock(bell_->mutex_);
        bell_->loop_ = nullptr;
    });
    if (done()) return true;
    QTimer limit;
    limit.setSingleShot(true);
    // A coarse timer may be late by a twentieth of its time.
    limit.setTimerType(Qt::PreciseTimer);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&loop] { loop.exit(kWoken); });
    limit.start(MsUntil(until));
    // Painting goes on; input waits, so nothing of the window changes
    // under the print.
    return loop.exec(QEventLoop::ExcludeUserInputEvents) == kWoken;
}

// Once the program's end has ended the loops, a new loop would return at
// once: events are taken one by one instead.
void ServiceWait::WaitWhileEnding(const std::function<bool()>& done, Clock::time_point until) {
    QTimer tick;
    tick.start(kEndingTickMs);
    while (!done() && Clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
}
