// What one step of a drag costs in the real window, events and repaint
// included, beside the 2-D picker of Qt's own colour dialog.
#include "core/frmMain.h"
#include "platform/PictureBox.h"

#include <QApplication>
#include <QColorDialog>
#include <QMouseEvent>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

void send(QWidget* target, QEvent::Type type, QPointF local) {
    const Qt::MouseButton cause = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, local, target->mapTo(target->window(), local),
                      target->mapToGlobal(local), cause, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Drags back and forth across `target`, one move per iteration, each shown.
void dragAcross(benchmark::State& state, QWidget* target, bool vertical) {
    const double extent = vertical ? target->height() : target->width();
    const auto at = [&](double offset) {
        return vertical ? QPointF(target->width() / 2.0, offset)
                        : QPointF(offset, target->height() / 2.0);
    };
    send(target, QEvent::MouseButtonPress, at(1));
    double offset = 1;
    for (auto _ : state) {
        offset = offset + 7 > extent - 2 ? 1 : offset + 7;
        send(target, QEvent::MouseMove, at(offset));
        QApplication::processEvents();
    }
    send(target, QEvent::MouseButtonRelease, at(offset));
}

struct Window {
    Window() {
        form.Show();
        if (!QTest::qWaitForWindowExposed(&form)) {
            qFatal("the window did not show");
        }
    }
    forms::PictureBox* box(const char* name) {
        return form.findChild<forms::PictureBox*>(QString::fromLatin1(name));
    }
    frmMain form;
};

void mapDragStep(benchmark::State& state) {
    Window window;
    dragAcross(state, window.box("picColorMap"), false);
}
BENCHMARK(mapDragStep)->Unit(benchmark::kMicrosecond);

void sliderDragStep(benchmark::State& state) {
    Window window;
    dragAcross(state, window.box("picOneColor"), true);
}
BENCHMARK(sliderDragStep)->Unit(benchmark::kMicrosecond);

// A press and a release on the bar: the release repaints the map at full detail.
void sliderClick(benchmark::State& state) {
    Window window;
    forms::PictureBox* bar = window.box("picOneColor");
    double y = 1;
    for (auto _ : state) {
        y = y + 7 > bar->height() - 2 ? 1 : y + 7;
        send(bar, QEvent::MouseButtonPress, {10, y});
        send(bar, QEvent::MouseButtonRelease, {10, y});
        QApplication::processEvents();
    }
}
BENCHMARK(sliderClick)->Unit(benchmark::kMicrosecond);

QWidget* colourDialogPicker(QColorDialog& dialog, const char* className) {
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        if (std::strcmp(child->metaObject()->className(), className) == 0) {
            return child;
        }
    }
    return nullptr;
}

// Drags on one part of Qt's colour dialog, found by its class name.
void dragColourDialogPart(benchmark::State& state, const char* className, bool vertical) {
    QColorDialog dialog;
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        state.SkipWithError("the dialog did not show");
        return;
    }
    QWidget* part = colourDialogPicker(dialog, className);
    if (part == nullptr) {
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

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tintwell"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
