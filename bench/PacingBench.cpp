// CPU per second of dragging on the map and on the bar at a mouse's report
// rates, paced to the screen's frames and unpaced. The moves arrive on a
// clock the benchmark steps by one report interval each, so a second of
// dragging costs only its work, not its waiting; every move is followed by
// the event loop's painting, as a real one is.
#include "BenchWindow.h"
#include "tests/platform/ManualFrameClock.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

void dragForASecond(benchmark::State& state, const char* boxName, bool vertical, bool paced) {
    const auto rate = static_cast<int>(state.range(0));
    bench::Window window;
    forms::test::ManualFrameClock& clock = forms::test::ManualFrameClock::InstallOn(window.form);
    window.form.pointerPacer().setEnabled(paced);
    QWidget* target = window.box(boxName);
    const int extent = vertical ? target->height() : target->width();
    const auto at = [&](int offset) {
        return vertical ? QPoint(target->width() / 2, offset)
                        : QPoint(offset, target->height() / 2);
    };
    const auto interval = std::chrono::nanoseconds(std::chrono::seconds(1)) / rate;
    int offset = 1;
    int direction = 1;
    QTest::mousePress(target, Qt::LeftButton, {}, at(offset));
    QApplication::processEvents();
    for (auto _ : state) {
        for (int move = 0; move < rate; ++move) {
            // 2 logical pixels a report: a brisk drag at 1000 Hz.
            if (offset + 2 * direction > extent - 2 || offset + 2 * direction < 1) {
                direction = -direction;
            }
            offset += 2 * direction;
            QTest::mouseMove(target, at(offset));
            QApplication::processEvents();
            clock.advance(interval);
            QApplication::processEvents();
        }
    }
    QTest::mouseRelease(target, Qt::LeftButton, {}, at(offset));
    QApplication::processEvents();
}

void mapPaced(benchmark::State& state) {
    dragForASecond(state, "picColorMap", false, true);
}
void mapUnpaced(benchmark::State& state) {
    dragForASecond(state, "picColorMap", false, false);
}
void barPaced(benchmark::State& state) {
    dragForASecond(state, "picOneColor", true, true);
}
void barUnpaced(benchmark::State& state) {
    dragForASecond(state, "picOneColor", true, false);
}
BENCHMARK(mapPaced)->Arg(125)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(mapUnpaced)->Arg(125)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(barPaced)->Arg(125)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(barUnpaced)->Arg(125)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    bench::prepareEnvironment();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
