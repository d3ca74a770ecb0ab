// Drives the real window through long seeded random sequences of everything
// a user can do and checks the invariants after every event. A failure
// prints the seed and the shortest failing prefix, which replays exactly.
//
//   random_events [--seed N|clock] [--events N] [--sequences N] [--until-exit]
//
// --seed clock takes the seed from the clock and prints it first, so that
// every run explores new sequences and a failure can be replayed with the
// printed seed and the same other options.
// With --until-exit a last window runs in the event loop, takes a short
// random sequence and is closed by "終了", so that a leak check at exit sees
// the whole life of the program.
#include <sys/resource.h>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <random>

#include "EventDriver.h"
#include "Form1.h"
#include "Invariants.h"
#include "RandomPrint.h"
#include "ShownControls.h"
#include "TestPrint.h"

namespace {

struct Options {
    quint64 seed = 1;
    long events = 20000;
    int sequences = 10;
    bool untilExit = false;
};

Options ParseOptions(const QStringList& args) {
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        if (args[i] == "--seed")
            o.seed = value == u"clock" ? quint64(QDateTime::currentMSecsSinceEpoch())
                                       : value.toULongLong();
        if (args[i] == "--events") o.events = value.toLong();
        if (args[i] == "--sequences") o.sequences = std::max(1, value.toInt());
        if (args[i] == "--until-exit") o.untilExit = true;
    }
    return o;
}

long PeakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Runs one sequence; returns false after printing the failing prefix.
bool RunSequence(quint64 seed, long length) {
    Form1 window(TestPrint());
    window.show();
    EventDriver driver(window);
    RandomPrint print;
    driver.print = [&](const Event& e) { print(window, e); };
    std::mt19937_64 random(seed);
    const Raster& raster = window.form().gamen.raster;
    InvariantContext context{raster.width(), raster.height(), false};
    std::vector<Event> done;
    for (long i = 0; i < length; ++i) {
        const Event event = driver.Random(random);
        done.push_back(event);
        driver.Apply(event);
        context.buttonHeld = driver.ButtonsHeld() != 0;
        std::vector<std::string> broken = BrokenInvariants(window.form(), context);
        if (!WidgetsShowControls(window.widgets(), window.form()))
            broken.push_back("the widgets show their controls");
        if (broken.empty()) continue;
        std::fprintf(stderr, "FAIL: seed %llu, after event %ld of the sequence\n",
                     static_cast<unsigned long long>(seed), i + 1);
        for (const std::string& rule : broken) std::fprintf(stderr, "  broken: %s\n", rule.c_str());
        std::fprintf(stderr, "shortest failing prefix (%zu events):\n", done.size());
        for (size_t k = 0; k < done.size(); ++k)
            std::fprintf(stderr, "  %zu %s\n", k + 1, qPrintable(driver.Describe(done[k])));
        return false;
    }
    driver.ReleaseAll();
    return true;
}

// A window in the running event loop, ended by its exit button.
int RunUntilExit(QApplication& app, quint64 seed) {
    Form1 window(TestPrint());
    window.show();
    EventDriver driver(window);
    std::mt19937_64 random(seed);
    QTimer::singleShot(0, &window, [&] {
        for (int i = 0; i < 500; ++i) driver.Apply(driver.Random(random));
        driver.ReleaseAll();
        QTest::mouseClick(window.widgets().Command2, Qt::LeftButton);
    });
    return app.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Options options = ParseOptions(app.arguments());
    if (app.arguments().contains(QStringLiteral("clock"))) {
        std::printf(
            "seed %llu taken from the clock; replay with --seed %llu --events %ld "
            "--sequences %d\n",
            static_cast<unsigned long long>(options.seed),
            static_cast<unsigned long long>(options.seed), options.events, options.sequences);
        std::fflush(stdout);
    }
    const long perSequence = std::max(1L, options.events / options.sequences);
    QElapsedTimer clock;
    clock.start();
    long run = 0;
    for (int s = 0; s < options.sequences; ++s) {
        if (!RunSequence(options.seed + s, perSequence)) {
            std::printf("0 passed, 1 failed\n");
            return 1;
        }
        run += perSequence;
    }
    const double seconds = clock.elapsed() / 1000.0;
    std::printf(
        "random events: %ld events in %d sequences (seed %llu), %d invariants after each, "
        "%.0f events/s, peak memory %ld MB\n",
        run, options.sequences, static_cast<unsigned long long>(options.seed), InvariantCount() + 1,
        run / std::max(seconds, 1e-3), PeakMemoryKb() / 1024);
    if (options.untilExit && RunUntilExit(app, options.seed) != 0) {
        std::printf("0 passed, 1 failed\n");
        return 1;
    }
    std::printf("%d passed, 0 failed\n", options.sequences);
    return 0;
}
