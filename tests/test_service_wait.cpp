// The window's wait for the printing service: the work on another thread
// wakes it as soon as it is done, the window paints meanwhile under the busy
// cursor, which goes once the wait is over, the time limits hold, and the
// program's end cuts a wait short.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <thread>

#include "PointerEvents.h"
#include "ServiceWait.h"

using namespace std::chrono_literals;

namespace {

// Work that ends on another thread `after` from now, and rings.
class Work {
public:
    Work(std::chrono::milliseconds after, std::shared_ptr<ServiceBell> bell)
        : thread_([this, after, bell] {
              std::this_thread::sleep_for(after);
              done_ = true;
              bell->Ring();
          }) {}
    ~Work() { thread_.join(); }
    bool done() const { return done_; }
    std::function<bool()> Done() const {
        return [this] { return done(); };
    }

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

int OverrideShape() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? int(cursor->shape()) : -1;
}

}  // namespace

class ServiceWaitTest : public QObject {
    Q_OBJECT

private slots:
    void doneWorkWakesTheWait() {
        QWidget window;
        window.resize(200, 100);
        window.show();
        PaintCounter paints;
        window.installEventFilter(&paints);
        QTimer repaint;
        connect(&repaint, &QTimer::timeout, &window, [&] { window.update(); });
        repaint.start(20);
        QList<int> cursors;
        QTimer sample;
        connect(&sample, &QTimer::timeout, [&] { cursors << OverrideShape(); });
        sample.start(20);

        QElapsedTimer clock;
        clock.start();
        {
            ServiceWait wait(10s);
            Work work(300ms, wait.bell());
            QCOMPARE(wait.Until(work.Done()), ServiceWait::End::kDone);
        }
        const qint64 waited = clock.elapsed();
        sample.stop();
        QVERIFY2(waited >= 300 && waited < 2000, qPrintable(QString::number(waited)));
        QVERIFY2(paints.paints >= 5, qPrintable(QString::number(paints.paints)));
        QVERIFY(!cursors.isEmpty());
        QCOMPARE(cursors, QList<int>(cursors.size(), Qt::WaitCursor));
        QCOMPARE(OverrideShape(), -1);
    }

    // The nearer of the call's limit and the wait's deadline ends it.
    void limits_data() {
        QTest::addColumn<int>("deadlineMs");
        QTest::addColumn<int>("limitMs");
        QTest::newRow("call-limit") << 10'000 << 300;
        QTest::newRow("deadline") << 300 << 10'000;
    }
    void limits() {
        QFETCH(int, deadlineMs);
        QFETCH(int, limitMs);
        QElapsedTimer clock;
        clock.start();
        {
            ServiceWait wait{std::chrono::milliseconds(deadlineMs)};
            QCOMPARE(wait.Until([] { return false; }, std::chrono::milliseconds(limitMs)),
                     ServiceWait::End::kTimedOut);
        }
        const qint64 waited = clock.elapsed();
        QVERIFY2(waited >= 300 && waited < 1300, qPrintable(QString::number(waited)));
        QCOMPARE(OverrideShape(), -1);
    }

    // The program's end (what a signal causes) cuts a wait short: work not
    // done half a second later is given up; work done by then is not.
    // AfterEnd gives what was given up a moment more to tidy away.
    void programsEndCutsTheWaitShort_data() {
        QTest::addColumn<int>("workMs");  // after the end
        QTest::addColumn<int>("expected");
        QTest::newRow("work-never-ends") << -1 << int(ServiceWait::End::kEnding);
        QTest::newRow("work-ends-within-the-grace") << 200 << int(ServiceWait::End::kDone);
    }
    void programsEndCutsTheWaitShort() {
        QFETCH(int, workMs);
        QFETCH(int, expected);
        ServiceWait::End end{};
        qint64 sinceEnd = -1;
        bool tidied = false;
        QElapsedTimer clock;
        // Inside a running application, whose exec() ends the end again.
        QTimer::singleShot(0, [&] {
            ServiceWait wait(10s);
            std::optional<Work> work;
            QTimer::singleShot(100, [&] {
                clock.start();
                QCoreApplication::exit(0);
                if (workMs >= 0) work.emplace(std::chrono::milliseconds(workMs), wait.bell());
            });
            end = wait.Until([&] { return work && work->done(); });
            sinceEnd = clock.elapsed();
            Work tidy(300ms, wait.bell());
            wait.AfterEnd(tidy.Done(), 900ms);
            tidied = tidy.done();
        });
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(int(end), expected);
        if (workMs < 0)
            QVERIFY2(sinceEnd >= 450 && sinceEnd < 1000, qPrintable(QString::number(sinceEnd)));
        else
            QVERIFY2(sinceEnd >= 200 && sinceEnd < 450, qPrintable(QString::number(sinceEnd)));
        QVERIFY(tidied);
        QCOMPARE(OverrideShape(), -1);
    }
};

QTEST_MAIN(ServiceWaitTest)
#include "test_service_wait.moc"
