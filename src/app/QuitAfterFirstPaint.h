#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>

// For start-up timing (bench/measure_startup.sh) and for tests that start
// the real program: installed on a window, ends the program once the
// window's first paint, children included, is done. The zero timer fires after the whole repaint
// and its flush. When INSCRIBED_LAUNCHED_AT_US holds the wall-clock time of the launch in
// microseconds since the epoch, it first prints how long after the launch
// that was, so that the time to the first paint is told apart from the
// time the program takes to end.
class QuitAfterFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, QCoreApplication::instance(), [] {
                bool given = false;
                const qint64 launched =
                    qEnvironmentVariable("INSCRIBED_LAUNCHED_AT_US").toLongLong(&given);
                if (given) {
                    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::system_clock::now().time_since_epoch());
                    std::printf("first paint done after %lld us\n",
                                static_cast<long long>(now.count() - launched));
                    std::fflush(stdout);
                }
                QCoreApplication::quit();
            });
        }
        return false;
    }
};
