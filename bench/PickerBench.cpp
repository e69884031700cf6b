// What one user step costs in the real window, from a real QTest event until
// every widget it changed has painted into the backing store, beside the
// matching step in Qt's own colour dialog in the same process.
#include "BenchWindow.h"

#include <benchmark/benchmark.h>

namespace {

// Drags back and forth across `target`, one move per iteration, each shown.
void dragAcross(benchmark::State& state, QWidget* target, bool vertical) {
    const int extent = vertical ? target->height() : target->width();
    const auto at = [&](int offset) {
        return vertical ? QPoint(target->width() / 2, offset)
                        : QPoint(offset, target->height() / 2);
    };
    int offset = 1;
    QTest::mousePress(target, Qt::LeftButton, {}, at(offset));
    QApplication::processEvents();
    for (auto _ : state) {
        offset = offset + 7 > extent - 2 ? 1 : offset + 7;
        QTest::mouseMove(target, at(offset));
        QApplication::processEvents();
    }
    QTest::mouseRelease(target, Qt::LeftButton, {}, at(offset));
    QApplication::processEvents();
}

// Alternately a digit at the end of `field` and Backspace, each shown: every
// keystroke changes the text. `start` is the text typed before timing.
void typeInto(benchmark::State& state, QLineEdit* field, const QString& start, Qt::Key digit) {
    field->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    field->selectAll();
    QTest::keyClicks(field, start);
    QApplication::processEvents();
    bool typeDigit = true;
    for (auto _ : state) {
        QTest::keyClick(field, typeDigit ? digit : Qt::Key_Backspace);
        QApplication::processEvents();
        typeDigit = !typeDigit;
    }
    if (field->text().isEmpty()) {
        state.SkipWithError("the field lost its text");
    }
}

void mapDragStep(benchmark::State& state) {
    bench::Window window;
    window.form.pointerPacer().setEnabled(false); // a step is one applied move
    dragAcross(state, window.box("picColorMap"), false);
}
BENCHMARK(mapDragStep)->Unit(benchmark::kMicrosecond);

void sliderDragStep(benchmark::State& state) {
    bench::Window window;
    window.form.pointerPacer().setEnabled(false); // a step is one applied move
    dragAcross(state, window.box("picOneColor"), true);
}
BENCHMARK(sliderDragStep)->Unit(benchmark::kMicrosecond);

// A press and a release on the bar: the release repaints the map at full detail.
void sliderClick(benchmark::State& state) {
    bench::Window window;
    forms::PictureBox* bar = window.box("picOneColor");
    int y = 1;
    for (auto _ : state) {
        y = y + 7 > bar->height() - 2 ? 1 : y + 7;
        QTest::mouseClick(bar, Qt::LeftButton, {}, {10, y});
        QApplication::processEvents();
    }
}
BENCHMARK(sliderClick)->Unit(benchmark::kMicrosecond);

// The field of the selected channel: each keystroke repaints the whole map.
void decimalFieldKeystroke(benchmark::State& state) {
    bench::Window window;
    typeInto(state, window.field("txtColor(0)"), QStringLiteral("12"), Qt::Key_5);
}
BENCHMARK(decimalFieldKeystroke)->Unit(benchmark::kMicrosecond);

void hexFieldKeystroke(benchmark::State& state) {
    bench::Window window;
    typeInto(state, window.field("txtHex"), QStringLiteral("12345"), Qt::Key_B);
}
BENCHMARK(hexFieldKeystroke)->Unit(benchmark::kMicrosecond);

void dragColourDialogPart(benchmark::State& state, const char* className, bool vertical) {
    bench::ColourDialog peer;
    QWidget* part = peer.part(className);
    if (!peer.shown || part == nullptr) {
        state.SkipWithError("the part was not found in QColorDialog");
        return;
    }
    dragAcross(state, part, vertical);
}

void colourDialog2DPickerDragStep(benchmark::State& state) {
    dragColourDialogPart(state, "QColorPicker", false);
}
BENCHMARK(colourDialog2DPickerDragStep)->Unit(benchmark::kMicrosecond);

void colourDialogLuminanceBarDragStep(benchmark::State& state) {
    dragColourDialogPart(state, "QColorLuminancePicker", true);
}
BENCHMARK(colourDialogLuminanceBarDragStep)->Unit(benchmark::kMicrosecond);

void colourDialogHtmlKeystroke(benchmark::State& state) {
    bench::ColourDialog peer;
    QLineEdit* html = peer.htmlField();
    if (!peer.shown || html == nullptr) {
        state.SkipWithError("the HTML field was not found in QColorDialog");
        return;
    }
    typeInto(state, html, QStringLiteral("#12345"), Qt::Key_B);
}
BENCHMARK(colourDialogHtmlKeystroke)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    bench::prepareEnvironment();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tintwell"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
