// Prints when a window's first paint has reached the display, and quits
// 200 ms later: what start-up leaves until after the first frame (the window
// icon) still counts in the peak memory.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace bench {

// "painted SECONDS.NANOSECONDS CPU_NANOSECONDS": the wall clock when the first
// frame has been painted and sent to the display, and the CPU time the whole
// process, every thread, has spent since exec.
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

} // namespace bench
