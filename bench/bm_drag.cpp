// One drag step as the user causes it: a pointer move delivered to gamen
// while P is dragged, with the arc band on and the figure placed so that all
// four fills of the marks pass run. It includes the clear, the placement, the
// readouts and the repaint of gamen into the window's backing store.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QScreen>
#include <cmath>
#include <utility>

#include "AngleMarks.h"
#include "AngleReadouts.h"
#include "DeviceGrid.h"
#include "Form1.h"
#include "Geometry.h"
#include "Placement.h"
#include "PointerEvents.h"

namespace {

// Red pixels of the raster within `reach` of `centre`, and farther away,
// counted in logical pixels' worth.
std::pair<int, int> CountRed(const Raster& raster, QPointF centre, double reach) {
    const QImage& image = raster.image();
    const double s = raster.Scale();
    const QPointF at = ToDevice(centre, s);
    double near = 0, far = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] != qRgb(255, 0, 0)) continue;
            (std::hypot(x - at.x(), y - at.y()) <= reach * s ? near : far) += 1 / (s * s);
        }
    }
    return {int(near), int(far)};
}

QScreen* ScreenOfRatio(double ratio) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == ratio) return screen;
    return nullptr;
}

void BM_DragStepWorstCase(benchmark::State& state) {
    // The argument is the screen's device pixel ratio in tenths; the window
    // opens on the screen of that ratio.
    const double ratio = state.range(0) / 10.0;
    QScreen* screen = ScreenOfRatio(ratio);
    if (!screen) {
        state.SkipWithError("no screen of that ratio");
        return;
    }
    Form1 window;
    window.setScreen(screen);
    window.move(screen->geometry().topLeft());
    window.show();
    QCoreApplication::processEvents();
    if (window.form().gamen->raster().Scale() != ratio) {
        state.SkipWithError("the raster is not at the screen's ratio");
        return;
    }
    Form& f = window.form();
    f.Check5->setChecked(true);
    // The figure of the marks pass's worst case: the band on a sector of 355
    // degrees. P is picked away from A and B and dragged to and fro in the
    // 5-degree gap between them, off the arc of the central angle, so the
    // wedge at P is painted too.
    f.angleA = 272.5;
    f.angleB = 267.5;
    f.angleP = 110;
    PlaceP(f);
    PlaceA(f);
    PlaceB(f);
    f.gamen->raster().Clear();
    UpdateAngleCaptions(f);
    PaintAngleMarks(f);
    f.gamen->Refresh();
    QCoreApplication::processEvents();

    SendLeft(f.gamen, QEvent::MouseButtonPress, QPointF(f.px, f.py));
    const QPointF pointer[2] = {PointAt(f.centerX, f.centerY, 269, 200),
                                PointAt(f.centerX, f.centerY, 271, 200)};
    SendLeft(f.gamen, QEvent::MouseMove, pointer[0]);
    QCoreApplication::processEvents();
    // The band leaves a red ring of about 11,000 pixels, the wedge at P is
    // about a half disc.
    const auto [wedge, ring] = CountRed(f.gamen->raster(), {f.px, f.py}, 31);
    if (f.dragTarget != 1 || wedge < 500 || ring < 9000) {
        state.SkipWithError("the drag step does not paint the band and the wedge at P");
        return;
    }

    PaintCounter counter;
    f.gamen->installEventFilter(&counter);
    int i = 0;
    for (auto _ : state) {
        i ^= 1;
        SendLeft(f.gamen, QEvent::MouseMove, pointer[i]);
        // Repaint now, into the backing store, as the event loop would next.
        QCoreApplication::processEvents();
    }
    f.gamen->removeEventFilter(&counter);
    state.counters["paints_per_step"] =
        benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
    SendLeft(f.gamen, QEvent::MouseButtonRelease, pointer[i]);
}
BENCHMARK(BM_DragStepWorstCase)
    ->ArgName("ratio_tenths")
    ->Arg(10)
    ->Arg(15)
    ->Arg(20)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
