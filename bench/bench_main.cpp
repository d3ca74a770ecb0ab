// The benchmarks build and paint real widgets, so they run inside a
// QApplication on the offscreen platform, the same one the tests use.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "ThreeScreens.h"

int main(int argc, char** argv) {
    // One run measures the window on each of three screens.
    QTemporaryDir dir;
    if (!UseThreeOffscreenScreens(dir)) return 1;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
