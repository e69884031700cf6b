// What the benchmarks share: the real window shown, Qt's colour dialog shown
// beside it, and its parts found by class name.
#pragma once

#include "core/frmMain.h"
#include "desktop/DesktopIntegration.h"
#include "platform/PictureBox.h"
#include "platform/TextBox.h"

#include <QApplication>
#include <QColorDialog>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstring>

namespace bench {

// Before QApplication: offscreen unless told otherwise, and a private runtime
// directory so Qt does not warn on every run.
inline void prepareEnvironment() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", "/tmp");
    }
}

// A benchmark program's main: the application made, then every benchmark asked for run.
inline int RunBenchmarks(int argc, char** argv) {
    prepareEnvironment();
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

// The picker's window, shown and active, as a user meets it.
struct Window {
    Window() {
        form.Show();
        if (!QTest::qWaitForWindowExposed(&form)) {
            qFatal("the window did not show");
        }
        form.activateWindow();
        (void)QTest::qWaitForWindowActive(&form);
        QApplication::processEvents();
    }
    template <class Control> Control* control(const char* name) {
        return form.findChild<Control*>(QString::fromLatin1(name));
    }
    forms::PictureBox* box(const char* name) { return control<forms::PictureBox>(name); }
    forms::TextBox* field(const char* name) { return control<forms::TextBox>(name); }
    frmMain form;
    // The whole program, as main() makes it.
    DesktopIntegration desktop{form};
};

// Qt's colour dialog without the platform's native one, shown and active.
struct ColourDialog {
    ColourDialog() {
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        dialog.show();
        shown = QTest::qWaitForWindowExposed(&dialog);
        dialog.activateWindow();
        (void)QTest::qWaitForWindowActive(&dialog);
        QApplication::processEvents();
    }
    // A part of the dialog by its class name (QColorPicker, QColorLuminancePicker).
    QWidget* part(const char* className) {
        for (QWidget* child : dialog.findChildren<QWidget*>()) {
            if (std::strcmp(child->metaObject()->className(), className) == 0) {
                return child;
            }
        }
        return nullptr;
    }
    // The HTML field: the line edit that shows "#rrggbb".
    QLineEdit* htmlField() {
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
            if (edit->text().startsWith(QLatin1Char('#'))) {
                return edit;
            }
        }
        return nullptr;
    }
    QColorDialog dialog;
    bool shown = false;
};

} // namespace bench
