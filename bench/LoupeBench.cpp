// What one preview of a pick costs in the loupe: drawing it at each zoom
// (the square read around the pointer, its left columns beyond the screen),
// and the mean of the largest sample.
#include "BenchWindow.h"
#include "desktop/pick/Loupe.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// A block of `side` device pixels, a quarter of it beyond the screen.
QImage Block(int side) {
    QImage block(side, side, QImage::Format_ARGB32);
    block.fill(Qt::transparent);
    for (int y = 0; y < side; ++y) {
        for (int x = side / 4; x < side; ++x) {
            block.setPixel(x, y, qRgb(x * 9 & 0xFF, y * 5 & 0xFF, (x + y) & 0xFF));
        }
    }
    return block;
}

void loupeAtZoom(benchmark::State& state) {
    Loupe loupe;
    const auto steps = static_cast<int>(state.range(0));
    loupe.zoomBy(-4); // from the smallest
    loupe.zoomBy(steps);
    const QPoint device(400, 300);
    const QImage block = Block(loupe.cellsAt(device));
    for (auto _ : state) {
        loupe.showAt(device, block, qRgb(1, 2, 3), PickSample::Mean5);
        benchmark::DoNotOptimize(loupe.picture().constBits());
    }
    state.counters["zoom"] = loupe.zoom();
    state.counters["cells"] = loupe.cells();
}
BENCHMARK(loupeAtZoom)->ArgName("step")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void meanOf5x5(benchmark::State& state) {
    const QImage block = Block(15);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SampleColour(block, PickSample::Mean5));
    }
}
BENCHMARK(meanOf5x5)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunBenchmarks(argc, argv);
}
