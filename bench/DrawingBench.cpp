// What drawing the map costs: filled-box grids of three cell sizes, a block
// copy, and the Qt operations that bound them (QImage::fill is the floor).
#include "platform/DeviceContext.h"
#include "platform/PictureBox.h"

#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

using forms::Long;
using forms::PictureBox;

// A 209 x 209 picture box whose user scale runs 0..255 both ways; shown
// like the visible map, or hidden like the twin the map is drawn in first.
class MapBox {
public:
    explicit MapBox(bool shown = true) {
        box.resize(209, 209);
        box.Scale(0, 0, 255, 255);
        if (shown) {
            box.show();
            QApplication::processEvents();
        }
    }
    PictureBox box;
};

Long cellColour(int column, int row) {
    return forms::RGB(column * 4, row * 4, 200);
}

void drawCells(PictureBox& box, int cellsPerSide, int cellSize) {
    for (int row = 0; row < cellsPerSide; ++row) {
        for (int column = 0; column < cellsPerSide; ++column) {
            box.FilledBox(static_cast<forms::Single>(column * cellSize),
                          static_cast<forms::Single>(row * cellSize),
                          static_cast<forms::Single>((column + 1) * cellSize),
                          static_cast<forms::Single>((row + 1) * cellSize),
                          cellColour(column, row));
        }
    }
}

void filledBoxCells(benchmark::State& state) {
    const int cellsPerSide = static_cast<int>(state.range(0));
    const int cellSize = static_cast<int>(state.range(1));
    MapBox map(state.range(2) != 0);
    for (auto _ : state) {
        drawCells(map.box, cellsPerSide, cellSize);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * cellsPerSide * cellsPerSide);
}
BENCHMARK(filledBoxCells)
    ->ArgNames({"cells", "units", "shown"})
    ->Args({52, 5, 1})
    ->Args({52, 5, 0})
    ->Args({13, 20, 1})
    ->Args({6, 43, 1})
    ->Unit(benchmark::kMicrosecond);

// The full map and the repaint that shows it.
void filledBoxMapAndRepaint(benchmark::State& state) {
    MapBox map;
    for (auto _ : state) {
        drawCells(map.box, 52, 5);
        map.box.repaint();
    }
}
BENCHMARK(filledBoxMapAndRepaint)->Unit(benchmark::kMicrosecond);

void imageFill(benchmark::State& state) {
    MapBox map;
    QImage& picture = *map.box.hDC().image;
    unsigned colour = 0;
    for (auto _ : state) {
        picture.fill(++colour);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(imageFill)->Unit(benchmark::kMicrosecond);

void painterFillRectCells(benchmark::State& state) {
    MapBox map;
    QImage& picture = *map.box.hDC().image;
    const double unit = 209.0 / 255.0; // logical pixels per user unit
    for (auto _ : state) {
        QPainter painter(&picture);
        for (int row = 0; row < 52; ++row) {
            for (int column = 0; column < 52; ++column) {
                const Long colour = cellColour(column, row);
                painter.fillRect(QRectF(column * 5 * unit, row * 5 * unit, 5 * unit, 5 * unit),
                                 QColor(colour & 0xFF, (colour >> 8) & 0xFF, colour >> 16));
            }
        }
    }
}
BENCHMARK(painterFillRectCells)->Unit(benchmark::kMicrosecond);

void bitBltFullPicture(benchmark::State& state) {
    MapBox source;
    MapBox destination;
    drawCells(source.box, 52, 5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(forms::BitBlt(destination.box.hDC(), 0, 0, 209, 209,
                                               source.box.hDC(), 0, 0, forms::SRCCOPY));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(bitBltFullPicture)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", "/tmp");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
