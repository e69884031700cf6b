#include "FrameClock.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace forms {
namespace {

class SteadyFrameClock final : public FrameClock {
public:
    SteadyFrameClock() {
        elapsed_.start();
        timer_.setSingleShot(true);
        // A coarse timer may fire up to 5 % late: a frame would slip.
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (wake_) {
                std::exchange(wake_, {})();
            }
        });
    }

    Time now() const override { return Time(elapsed_.nsecsElapsed()); }

    void wakeAt(Time deadline, std::function<void()> wake) override {
        wake_ = std::move(wake);
        // Qt's timers count whole milliseconds; rounding up never wakes early.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now());
        timer_.start(std::max(wait, std::chrono::milliseconds(0)));
    }

    void cancelWake() override {
        timer_.stop();
        wake_ = {};
    }

private:
    QElapsedTimer elapsed_;
    QTimer timer_;
    std::function<void()> wake_;
};

} // namespace

std::unique_ptr<FrameClock> MakeSteadyFrameClock() {
    return std::make_unique<SteadyFrameClock>();
}

} // namespace forms
