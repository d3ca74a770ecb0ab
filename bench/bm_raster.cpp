// The raster's hot paths: clearing the whole drawing area, and the flood fill
// of the largest region the program fills, the band mark's sector.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Raster.h"

namespace {

constexpr int kWidth = 806, kHeight = 630;
constexpr Rgb kBorder = 0xff000000;

void BM_RasterClear(benchmark::State& state) {
    Raster raster(kWidth, kHeight);
    for (auto _ : state) {
        raster.Clear();
        benchmark::DoNotOptimize(raster.Pixels().Bits());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_RasterClear);

// A sector of 355 degrees, radius 259, bounded by two width-1 radii and a
// width-1 outline, as the band mark paints it. The 5-degree gap points up, so
// that every row above the centre is split into two runs.
Raster BandBorder(Point& seed, double scale) {
    Raster raster(kWidth, kHeight, scale);
    const double cx = 400, cy = 325, r = 259;
    raster.Circle(cx, cy, r, kBorder);
    for (double degrees : {-87.5, -92.5}) {
        const double a = degrees * M_PI / 180;
        raster.Segment(cx, cy, cx + r * std::cos(a), cy + r * std::sin(a), kBorder);
    }
    seed = Point(400, 325 + 130);
    return raster;
}

// The argument is the raster's device pixels per pixel, in tenths.
void BM_FloodFillBand(benchmark::State& state) {
    Point seed;
    Raster raster = BandBorder(seed, state.range(0) / 10.0);
    raster.SetFillSolid(true);
    // Two fill colours in turn: only the border stops the fill, so each
    // round repaints the same region and nothing needs resetting.
    const Rgb colours[2] = {0xff4080ff, 0xffff8040};
    int round = 0, pixels = 0;
    for (auto _ : state) {
        raster.SetFillColor(colours[round++ & 1]);
        pixels = raster.FloodFill(seed.x(), seed.y(), kBorder);
        benchmark::DoNotOptimize(pixels);
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = pixels;
    state.SetItemsProcessed(state.iterations() * pixels);
}
// The fastest repetition too: the scales' ratio when the machine's other
// work gets least in the way.
BENCHMARK(BM_FloodFillBand)
    ->ArgName("scale_tenths")
    ->Arg(10)
    ->Arg(15)
    ->Arg(20)
    ->ComputeStatistics("min", [](const std::vector<double>& times) {
        return *std::min_element(times.begin(), times.end());
    });

// Huge circles cost only the part that can touch the image.
void BM_CircleHugeRadius(benchmark::State& state) {
    Raster raster(kWidth, kHeight);
    const bool crosses = state.range(0);
    const double r = 1e9, cx = 400 + r + (crosses ? 0 : 1000);
    for (auto _ : state) {
        raster.Circle(cx, 325, r, kBorder);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CircleHugeRadius)->ArgName("crosses")->Arg(0)->Arg(1);

}  // namespace
