// The benchmarks build and paint real widgets, so they run inside a
// QApplication on the offscreen platform, the same one the tests use.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    // Three screens side by side, of device pixel ratios 1, 1.5 and 2, so
    // that one run measures the window on each; the first is the primary.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly)) return 1;
    file.write(R"({"screens": [
        {"name": "plain", "x": 0, "y": 0, "width": 1920, "height": 1080, "dpr": 1.0},
        {"name": "laptop", "x": 1920, "y": 0, "width": 1280, "height": 720, "dpr": 1.5},
        {"name": "high", "x": 3200, "y": 0, "width": 960, "height": 540, "dpr": 2.0}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
