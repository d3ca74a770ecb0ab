// One drag step as the user causes it: a pointer move delivered to gamen
// while P is dragged, with the arc band on and the figure placed so that all
// four fills of the marks pass run. It includes the clear, the placement, the
// readouts and the repaint of gamen into the window's backing store. The same
// step from the keyboard, an arrow key, also brings the spoken description
// up to date and moves the focus mark.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <utility>

#include "FigureSteps.h"
#include "Form1.h"
#include "Geometry.h"
#include "PointerEvents.h"
#include "RepaintGrid.h"
#include "ThreeScreens.h"
#include "print/TestPrint.h"

namespace {

// Red pixels of the raster within `reach` of `centre`, and farther away,
// counted in logical pixels' worth.
std::pair<int, int> CountRed(const Raster& raster, QPointF centre, double reach) {
    const PixelBuffer& image = raster.Pixels();
    const double s = raster.Scale();
    const QPointF at = ToDevice(centre, s);
    double near = 0, far = 0;
    for (int y = 0; y < image.height(); ++y) {
        const Rgb* row = image.Row(y);
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] != qRgb(255, 0, 0)) continue;
            (std::hypot(x - at.x(), y - at.y()) <= reach * s ? near : far) += 1 / (s * s);
        }
    }
    return {int(near), int(far)};
}

// The figure of the marks pass's worst case: the band on a sector of 355
// degrees, and P in the 5-degree gap between A and B, off the arc of the
// central angle, so the wedge at P is painted too; on `screen`, false when
// the raster does not come out at that screen's ratio.
bool PlaceWorstCase(Form1& window, QScreen* screen) {
    window.setScreen(screen);
    window.move(screen->geometry().topLeft());
    window.show();
    QCoreApplication::processEvents();
    Form& f = window.form();
    Widgets& w = window.widgets();
    if (f.gamen.raster.Scale() != screen->devicePixelRatio()) return false;
    w.Check5->setChecked(true);
    f.gamen.raster.Clear();
    PlaceFigure(f, {110, 272.5, 267.5});
    w.gamen->Refresh();
    QCoreApplication::processEvents();
    return true;
}

// The band leaves a red ring of about 11,000 pixels, the wedge at P is about
// a half disc.
bool PaintsBandAndWedge(const Form& f) {
    const auto [wedge, ring] = CountRed(f.gamen.raster, {f.px, f.py}, 31);
    return wedge >= 500 && ring >= 9000;
}

// The fastest of the repetitions: what a step costs when the machine's other
// work gets least in the way, for comparing the two steps on a busy machine.
double Fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

void SendKey(DrawingArea* gamen, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(gamen, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(gamen, &release);
}

// Opens `window` on the screen whose device pixel ratio the benchmark's
// argument gives in tenths, with the worst case's figure; false, and the
// benchmark skipped, where that cannot be done.
bool OpenWorstCase(benchmark::State& state, Form1& window) {
    QScreen* screen = ScreenOfRatio(state.range(0) / 10.0);
    if (screen && PlaceWorstCase(window, screen)) return true;
    state.SkipWithError("no screen of that ratio, or the raster is not at it");
    return false;
}

// Times `step(i)`, with i going 1, 0, 1, … so that P goes to and fro, and
// the repaint into the backing store that the event loop would do next.
// Returns the last i.
template <typename Step>
int TimeSteps(benchmark::State& state, DrawingArea* gamen, Step step) {
    PaintCounter counter;
    gamen->installEventFilter(&counter);
    int i = 0;
    for (auto _ : state) {
        i ^= 1;
        step(i);
        QCoreApplication::processEvents();
    }
    gamen->removeEventFilter(&counter);
    state.counters["paints_per_step"] =
        benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
    return i;
}

// Each step benchmark runs on the screens of ratios 1, 1.5 and 2.
void OnEachRatio(benchmark::internal::Benchmark* b) {
    b->ArgName("ratio_tenths")->Arg(10)->Arg(15)->Arg(20);
    b->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
}

void BM_DragStepWorstCase(benchmark::State& state) {
    Form1 window(TestPrint());
    if (!OpenWorstCase(state, window)) return;
    Form& f = window.form();
    Widgets& w = window.widgets();
    // P is picked away from A and B and dragged to and fro in the gap.
    SendLeft(w.gamen, QEvent::MouseButtonPress, QPointF(f.px, f.py));
    const QPointF pointer[2] = {PointOf(PointAt(f.centerX, f.centerY, 269, 200)),
                                PointOf(PointAt(f.centerX, f.centerY, 271, 200))};
    SendLeft(w.gamen, QEvent::MouseMove, pointer[0]);
    QCoreApplication::processEvents();
    if (f.dragTarget != 1 || !PaintsBandAndWedge(f)) {
        state.SkipWithError("the drag step does not paint the band and the wedge at P");
        return;
    }
    const int last =
        TimeSteps(state, w.gamen, [&](int i) { SendLeft(w.gamen, QEvent::MouseMove, pointer[i]); });
    SendLeft(w.gamen, QEvent::MouseButtonRelease, pointer[last]);
}
BENCHMARK(BM_DragStepWorstCase)->Apply(OnEachRatio);

// P turned to and fro in the gap by Right and Left, a degree a key.
void BM_KeyStepWorstCase(benchmark::State& state) {
    Form1 window(TestPrint());
    if (!OpenWorstCase(state, window)) return;
    Form& f = window.form();
    Widgets& w = window.widgets();
    w.gamen->setFocus();
    SendKey(w.gamen, Qt::Key_P);
    f.angleP = 269;
    SendKey(w.gamen, Qt::Key_Right);
    QCoreApplication::processEvents();
    if (f.angleP != 270 || !PaintsBandAndWedge(f) || !w.gamen->FocusMark()) {
        state.SkipWithError("the key step does not paint the band and the wedge at P");
        return;
    }
    TimeSteps(state, w.gamen, [&](int i) { SendKey(w.gamen, i ? Qt::Key_Left : Qt::Key_Right); });
}
BENCHMARK(BM_KeyStepWorstCase)->Apply(OnEachRatio);

}  // namespace
