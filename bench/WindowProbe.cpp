// One window for the measurements under a real X server: the picker's window
// as the program shows it, Qt's colour dialog, the floor of a step
// (FloorWindow.h: only the visible change, in plain Qt), or that window idle
// (the same events, nothing drawn). The bare window it is set beside is a
// program of its own (bench_bare, BareWindow.cpp).
//
//   bench_window picker|dialog|floor|idle [--at X Y] [--size W H]
//                [--quit-after-first-paint]
//
// Once shown it prints its size in logical pixels ("size W H", for the bare
// window's --size) and the places to drag on, in device pixels of the screen
// ("map X Y W H", "bar X Y W H") and the fields to type into ("decimal", the
// red field, and "hex" for ours; "html" for the dialog's HTML field). With
// --quit-after-first-paint it prints "painted SECONDS.NANOSECONDS CPU_NANOSECONDS"
// (the wall clock when its first frame has been painted and sent to the
// display, and the CPU time the whole process, every thread, has spent since
// exec), and quits 200 ms later (FirstPaint.h).
#include "FirstPaint.h"
#include "FloorWindow.h"
#include "core/frmMain.h"
#include "desktop/DesktopIntegration.h"
#include "platform/PictureBox.h"

#include <QApplication>
#include <QColorDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

QWidget* findByClass(QWidget& root, const char* className) {
    for (QWidget* child : root.findChildren<QWidget*>()) {
        if (std::strcmp(child->metaObject()->className(), className) == 0) {
            return child;
        }
    }
    return nullptr;
}

// QColorDialog's HTML field: the line edit that shows "#rrggbb".
QWidget* htmlField(QWidget& dialog) {
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        if (edit->text().startsWith(QLatin1Char('#'))) {
            return edit;
        }
    }
    return nullptr;
}

void printPlace(const char* what, const QWidget* widget) {
    if (widget == nullptr) {
        std::printf("%s missing\n", what);
        return;
    }
    const double ratio = widget->devicePixelRatioF();
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    std::printf("%s %d %d %d %d\n", what, qRound(origin.x() * ratio), qRound(origin.y() * ratio),
                qRound(widget->width() * ratio), qRound(widget->height() * ratio));
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QString kind = argc > 1 ? QString::fromLatin1(argv[1]) : QStringLiteral("picker");
    QPoint at(0, 0);
    QSize size(400, 300);
    bool quitAfterFirstPaint = false;
    for (int index = 2; index < argc; ++index) {
        if (std::strcmp(argv[index], "--at") == 0 && index + 2 < argc) {
            at = QPoint(std::atoi(argv[index + 1]), std::atoi(argv[index + 2]));
            index += 2;
        } else if (std::strcmp(argv[index], "--size") == 0 && index + 2 < argc) {
            size = QSize(std::atoi(argv[index + 1]), std::atoi(argv[index + 2]));
            index += 2;
        } else if (std::strcmp(argv[index], "--quit-after-first-paint") == 0) {
            quitAfterFirstPaint = true;
        }
    }
    // As the program starts: its name and Qt's own texts in Japanese.
    QApplication::setApplicationName(QStringLiteral("Tintwell"));
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ja"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }
    std::unique_ptr<QWidget> window;
    if (kind == QStringLiteral("dialog")) {
        auto dialog = std::make_unique<QColorDialog>();
        dialog->setOption(QColorDialog::DontUseNativeDialog);
        window = std::move(dialog);
    } else if (kind == QStringLiteral("floor")) {
        window = std::make_unique<bench::FloorWindow>();
    } else if (kind == QStringLiteral("idle")) {
        window = std::make_unique<bench::FloorWindow>(bench::FloorWindow::Steps::Ignored);
    }
    // The whole program, as main() makes it; gone before the window.
    std::unique_ptr<DesktopIntegration> desktop;
    if (!window) {
        auto form = std::make_unique<frmMain>();
        desktop = std::make_unique<DesktopIntegration>(*form);
        window = std::move(form);
    }
    window->move(at);
    bench::FirstPaint firstPaint(*window);
    if (!quitAfterFirstPaint) {
        window->removeEventFilter(&firstPaint);
    }
    if (auto* form = dynamic_cast<frmMain*>(window.get())) {
        form->Show();
    } else {
        window->show();
    }
    if (!quitAfterFirstPaint) {
        QTimer::singleShot(500, [&window] {
            std::printf("size %d %d\n", window->width(), window->height());
            if (dynamic_cast<frmMain*>(window.get()) != nullptr) {
                printPlace("map", window->findChild<QWidget*>(QStringLiteral("picColorMap")));
                printPlace("bar", window->findChild<QWidget*>(QStringLiteral("picOneColor")));
                printPlace("decimal", window->findChild<QWidget*>(QStringLiteral("txtColor(0)")));
                printPlace("hex", window->findChild<QWidget*>(QStringLiteral("txtHex")));
            } else if (auto* floor = dynamic_cast<bench::FloorWindow*>(window.get())) {
                printPlace("map", floor->map());
                printPlace("bar", floor->bar());
                printPlace("decimal", floor->red());
                printPlace("hex", floor->hex());
            } else {
                printPlace("map", findByClass(*window, "QColorPicker"));
                printPlace("bar", findByClass(*window, "QColorLuminancePicker"));
                printPlace("html", htmlField(*window));
            }
            std::fflush(stdout);
        });
    }
    return QApplication::exec();
}
