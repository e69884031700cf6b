// One window for the measurements under a real X server: the picker's window
// as the program shows it, Qt's colour dialog, a bare Qt Widgets window of the
// picker's size, or that window with one Japanese label in the picker's font
// (what showing any text costs: the font database and the CJK font), the
// floor of a step (FloorWindow.h: only the visible change, in plain Qt), or
// that window idle (the same events, nothing drawn).
//
//   bench_window picker|dialog|bare|label|floor|idle [--at X Y] [--size W H]
//                [--quit-after-first-paint]
//
// Once shown it prints its size in logical pixels ("size W H", for the bare
// window's --size) and the places to drag on, in device pixels of the screen
// ("map X Y W H", "bar X Y W H") and the fields to type into ("decimal", the
// red field, and "hex" for ours; "html" for the dialog's HTML field). With
// --quit-after-first-paint it prints "painted SECONDS.NANOSECONDS CPU_NANOSECONDS"
// (the wall clock when its first frame has been painted and sent to the
// display, and the CPU time the whole process, every thread, has spent since
// exec), and quits 200 ms later: what start-up leaves until after the first
// frame (the window icon) still counts in the peak memory.
#include "FloorWindow.h"
#include "core/frmMain.h"
#include "desktop/DesktopIntegration.h"
#include "platform/PictureBox.h"

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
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

// Quits once the window's first paint has reached the display.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget& window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // After this paint cycle, which ends with the flush to the display.
            QTimer::singleShot(0, [] {
                timespec now{};
                clock_gettime(CLOCK_REALTIME, &now);
                timespec cpu{};
                clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
                std::printf("painted %lld.%09ld %lld\n", static_cast<long long>(now.tv_sec),
                            now.tv_nsec,
                            static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec);
                std::fflush(stdout);
                QTimer::singleShot(200, [] { QApplication::quit(); });
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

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
    } else if (kind == QStringLiteral("bare") || kind == QStringLiteral("label")) {
        window = std::make_unique<QWidget>();
        window->resize(size);
        if (kind == QStringLiteral("label")) {
            QFont font(QStringLiteral("Noto Sans CJK JP"));
            font.setPointSizeF(8.5);
            window->setFont(font);
            (new QLabel(QStringLiteral("輝度"), window.get()))->move(10, 10);
        }
    }
    // The whole program, as main() makes it; gone before the window.
    std::unique_ptr<DesktopIntegration> desktop;
    if (!window) {
        auto form = std::make_unique<frmMain>();
        desktop = std::make_unique<DesktopIntegration>(*form);
        window = std::move(form);
    }
    window->move(at);
    FirstPaint firstPaint(*window);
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
