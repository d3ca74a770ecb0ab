// One painting pass of the angle marks, as every drag step runs it after its
// clear: the worst case with the band on a near-full sector (four fills), and
// the initial figure without the band. The clear itself is not timed.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <cmath>

#include "FigureSteps.h"
#include "Form1.h"
#include "Palette.h"
#include "print/TestPrint.h"

namespace {

struct Counts {
    int blue = 0, redNearP = 0, redElsewhere = 0;
};

Counts CountMarks(const Form& f) {
    const PixelBuffer& image = f.gamen.raster.Pixels();
    Counts c;
    for (int y = 0; y < image.height(); ++y) {
        const Rgb* row = image.Row(y);
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] == PaletteColor(kBlue)) ++c.blue;
            if (row[x] != PaletteColor(kRed)) continue;
            (std::hypot(x - f.px, y - f.py) <= 31 ? c.redNearP : c.redElsewhere)++;
        }
    }
    return c;
}

void RunPasses(benchmark::State& state, Form& f) {
    Raster& raster = f.gamen.raster;
    for (auto _ : state) {
        state.PauseTiming();
        raster.Clear();
        state.ResumeTiming();
        PaintFigureMarks(f);
        benchmark::ClobberMemory();
    }
}

// The band on a sector of 355 degrees, radius 259 (about 210,000 pixels in
// the first band fill), P in the 5-degree gap so the wedge at P is painted
// too: all four fills run.
void BM_PaintAngleMarksWorstCase(benchmark::State& state) {
    Form1 window(TestPrint());
    Form& f = window.form();
    Widgets& w = window.widgets();
    w.Check5->setChecked(true);
    f.gamen.raster.Clear();
    PlaceFigure(f, {270, 272.5, 267.5});
    const Counts c = CountMarks(f);
    if (c.redElsewhere < 9000 || c.blue < 2000 || c.redNearP < 500) {
        state.SkipWithError("the pass does not paint the band and both wedges");
        return;
    }
    RunPasses(state, f);
    state.counters["band_pixels"] = c.redElsewhere;
}
BENCHMARK(BM_PaintAngleMarksWorstCase)->Unit(benchmark::kMicrosecond);

// The figure after start-up, band off.
void BM_PaintAngleMarksInitial(benchmark::State& state) {
    Form1 window(TestPrint());
    Form& f = window.form();
    const Counts c = CountMarks(f);
    if (c.blue < 500 || c.redNearP < 200 || c.redElsewhere != 0) {
        state.SkipWithError("the start-up figure does not show both wedges");
        return;
    }
    RunPasses(state, f);
}
BENCHMARK(BM_PaintAngleMarksInitial)->Unit(benchmark::kMicrosecond);

}  // namespace
