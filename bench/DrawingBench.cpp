// What drawing costs: the floor (QImage::fill and one plain copy of the map's
// picture), the map at its three cell sizes, the bar, the swatch, the marker
// and the pointer, and the Qt operations the map's drawing compares with.
#include "BenchWindow.h"
#include "platform/DeviceContext.h"
#include "render/ModuleRGBcolor.h"

#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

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

// The other half of the floor: one plain copy of the whole picture.
void pictureCopy(benchmark::State& state) {
    MapBox source;
    MapBox destination;
    const QImage& from = *source.box.hDC().image;
    QImage& to = *destination.box.hDC().image;
    for (auto _ : state) {
        std::memcpy(to.bits(), from.constBits(), static_cast<std::size_t>(from.sizeInBytes()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(pictureCopy)->Unit(benchmark::kMicrosecond);

// The block copy of the map when every row changes (a new map) and when only
// a marker differs (a marker move).
void bitBltFullPicture(benchmark::State& state) {
    MapBox sources[2];
    MapBox destination;
    drawCells(sources[0].box, 52, 5);
    drawCells(sources[1].box, 13, 20);
    const bool onlyMarker = state.range(0) != 0;
    int next = 0;
    for (auto _ : state) {
        if (onlyMarker) {
            destination.box.Circle(128, 128, 6, 0xFFFFFF);
        } else {
            next = 1 - next;
        }
        benchmark::DoNotOptimize(forms::BitBlt(destination.box.hDC(), 0, 0, 209, 209,
                                               sources[next].box.hDC(), 0, 0, forms::SRCCOPY));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(bitBltFullPicture)->ArgName("onlyMarker")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The map's grid in one call, as DrawColorMap draws it.
void filledBoxGrid(benchmark::State& state) {
    const int cellSize = static_cast<int>(state.range(0));
    MapBox map(false);
    std::vector<forms::Single> edges;
    for (int corner = 0; corner <= 255 + cellSize; corner += cellSize) {
        edges.push_back(static_cast<forms::Single>(corner));
    }
    const int cells = static_cast<int>(edges.size()) - 1;
    std::vector<Long> colours;
    for (int column = 0; column < cells; ++column) {
        for (int row = 0; row < cells; ++row) {
            colours.push_back(cellColour(column, row));
        }
    }
    for (auto _ : state) {
        map.box.FilledBoxGrid(edges, edges, colours);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(filledBoxGrid)->ArgName("units")->Arg(5)->Arg(20)->Arg(43)->Unit(benchmark::kMicrosecond);

// The drawing routines on the real window's boxes, with a picker state of their own.
struct Renderer {
    Renderer()
        : rgb(state,
              RenderTargets{window.box("picColorMap"), window.box("picColorMapBack"),
                            window.box("picOneColor"), window.box("picSelectColor"), &webSafe}) {
        state.StepSize = FineStepSize;
        state.ColorValue = {128, 64, 32};
    }
    void setWebSafe(bool on) { webSafe.setValue(on ? 1 : 0); }
    bench::Window window;
    forms::CheckBox webSafe{QStringLiteral("web-safe")};
    PickerState state;
    ModuleRGBcolor rgb;
};

// DrawColorMap whole: the cells, the copy onto the visible map and the swatch.
// Cells of 43 units are the web-safe map.
void colourMap(benchmark::State& state) {
    Renderer renderer;
    renderer.state.StepSize = static_cast<forms::Integer>(state.range(0));
    renderer.setWebSafe(renderer.state.StepSize == WebSafeStepSize);
    forms::Integer red = 0;
    for (auto _ : state) {
        red = static_cast<forms::Integer>((red + 7) % 256);
        renderer.rgb.DrawColorMap(0, red, 64, 32, 0, 0, 255, 255);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(colourMap)->ArgName("units")->Arg(5)->Arg(20)->Arg(43)->Unit(benchmark::kMicrosecond);

void channelBar(benchmark::State& state) {
    Renderer renderer;
    const auto channel = static_cast<forms::Integer>(state.range(0));
    renderer.setWebSafe(state.range(1) != 0);
    for (auto _ : state) {
        renderer.rgb.DrawChannelBar(channel, 128, 64, 32);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(channelBar)
    ->ArgNames({"channel", "webSafe"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void swatch(benchmark::State& state) {
    Renderer renderer;
    for (auto _ : state) {
        renderer.rgb.DrawPreview();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(swatch)->Unit(benchmark::kMicrosecond);

void mapMarker(benchmark::State& state) {
    bench::Window window;
    forms::Integer x = 0;
    for (auto _ : state) {
        x = static_cast<forms::Integer>((x + 7) % 256);
        window.form.DrawMapMarker(x, 128);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(mapMarker)->Unit(benchmark::kMicrosecond);

void slidePointer(benchmark::State& state) {
    bench::Window window;
    forms::Integer position = 0;
    for (auto _ : state) {
        position = static_cast<forms::Integer>((position + 7) % 256);
        window.form.DrawSlidePointer(position);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(slidePointer)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunBenchmarks(argc, argv);
}
