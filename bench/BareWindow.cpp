// The bare window the picker's start-up is set beside: a plain QWidget of a
// given size in a program that links Qt Widgets and nothing else, or that
// window with one Japanese label in the picker's font (what showing any text
// costs: the font database and the CJK font).
//
//   bench_bare bare|label --size W H [--quit-after-first-paint]
//
// With --quit-after-first-paint it prints "painted ..." as bench_window does
// (FirstPaint.h) and quits 200 ms later.
#include "FirstPaint.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <optional>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool label = argc > 1 && std::strcmp(argv[1], "label") == 0;
    QSize size(400, 300);
    bool quitAfterFirstPaint = false;
    for (int index = 2; index < argc; ++index) {
        if (std::strcmp(argv[index], "--size") == 0 && index + 2 < argc) {
            size = QSize(std::atoi(argv[index + 1]), std::atoi(argv[index + 2]));
            index += 2;
        } else if (std::strcmp(argv[index], "--quit-after-first-paint") == 0) {
            quitAfterFirstPaint = true;
        }
    }
    QWidget window;
    window.resize(size);
    if (label) {
        QFont font(QStringLiteral("Noto Sans CJK JP"));
        font.setPointSizeF(8.5);
        window.setFont(font);
        (new QLabel(QStringLiteral("輝度"), &window))->move(10, 10);
    }
    std::optional<bench::FirstPaint> firstPaint;
    if (quitAfterFirstPaint) {
        firstPaint.emplace(window);
    }
    window.show();
    return QApplication::exec();
}
