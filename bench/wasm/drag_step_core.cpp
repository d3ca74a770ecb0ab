// The worst-case drag step of BM_DragStepWorstCase through the core alone:
// the band on a sector of 355 degrees and P dragged to and fro in the
// 5-degree gap between A and B, so that every fill of the marks pass runs.
// Built natively and as WebAssembly from this one file, with the same loop
// and the same number of steps, so that compare_drag_step.sh can set the two
// side by side. No toolkit and no screen: the step is the core's handler
// (clear, placement, readouts, marks), what a shell's move hands on.
//
//   drag_step_core [--ratio R] [--steps N] [--rounds N]
//
// Prints, for each round, one line "ratio R steps N ns_per_step T".
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "Clicks.h"
#include "FigureSteps.h"
#include "Form.h"
#include "Geometry.h"
#include "Pointer.h"
#include "Start.h"
#include "TextWidths.h"

namespace {

class FixedWidths final : public TextWidths {
public:
    int Width(const TextFont& font, std::string_view text) override {
        return int(double(text.size()) * font.points * 0.55);
    }
};

// The worst case's figure after the start-up, as the desktop benchmark
// places it, with P picked and moved once; false when the step does not
// paint the inscribed wedge (its readout then stays hidden).
bool PlaceWorstCase(Form& f, const PointF pointer[2]) {
    SetValue(f, f.Check2[1], 1);
    SetValue(f, f.Check5, 1);
    f.gamen.Clear();
    PlaceFigure(f, {110, 272.5, 267.5});
    PointerPress(f, 1, 0, float(f.px), float(f.py));
    PointerMove(f, 1, 0, float(pointer[0].x()), float(pointer[0].y()));
    return f.dragTarget == 1 && f.Check5.Value == 1 && f.Label5[1].Visible;
}

}  // namespace

int main(int argc, char* argv[]) {
    double ratio = 1;
    long steps = 2000;
    int rounds = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--ratio") == 0) ratio = std::strtod(argv[i + 1], nullptr);
        if (std::strcmp(argv[i], "--steps") == 0) steps = std::strtol(argv[i + 1], nullptr, 10);
        if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::atoi(argv[i + 1]);
    }
    FixedWidths widths;
    Form f(ratio);
    f.textWidths = &widths;
    Form1_Load(f);
    const PointF pointer[2] = {PointAt(f.centerX, f.centerY, 269, 200),
                               PointAt(f.centerX, f.centerY, 271, 200)};
    if (!PlaceWorstCase(f, pointer)) {
        std::fprintf(stderr, "the drag step does not paint the band and the wedge at P\n");
        return 1;
    }
    int i = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (long n = 0; n < steps; ++n) {
            i ^= 1;
            PointerMove(f, 1, 0, float(pointer[i].x()), float(pointer[i].y()));
        }
        const std::chrono::duration<double, std::nano> took =
            std::chrono::steady_clock::now() - start;
        std::printf("ratio %g steps %ld ns_per_step %.0f\n", ratio, steps,
                    took.count() / double(steps));
    }
    PointerRelease(f, 1, 0, float(pointer[i].x()), float(pointer[i].y()));
    return 0;
}
