#include "FrameClock.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>
#include <utility>

namespace forms {
namespace {

constexpr long long NanosecondsPerSecond = 1'000'000'000;

FrameClock::Time monotonicNow() {
    timespec at{};
    clock_gettime(CLOCK_MONOTONIC, &at);
    return FrameClock::Time(static_cast<long long>(at.tv_sec) * NanosecondsPerSecond + at.tv_nsec);
}

// The monotonic clock and a timer file that becomes readable at an absolute
// time of it, to the nanosecond: Qt's timers count whole milliseconds, and a
// frame of 16.67 ms rounded to 17 slips a frame in 33.
class SteadyFrameClock final : public FrameClock {
public:
    SteadyFrameClock()
        : timer_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)),
          notifier_(timer_, QSocketNotifier::Read) {
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { expired(); });
    }
    ~SteadyFrameClock() override {
        notifier_.setEnabled(false);
        if (timer_ >= 0) {
            close(timer_);
        }
    }
    SteadyFrameClock(const SteadyFrameClock&) = delete;
    SteadyFrameClock& operator=(const SteadyFrameClock&) = delete;

    Time now() const override { return monotonicNow(); }

    void wakeAt(Time deadline, std::function<void()> wake) override {
        wake_ = std::move(wake);
        // A zero time would disarm the timer; a past one fires at once.
        const long long at = std::max<long long>(deadline.count(), 1);
        itimerspec when{};
        when.it_value.tv_sec = static_cast<time_t>(at / NanosecondsPerSecond);
        when.it_value.tv_nsec = static_cast<long>(at % NanosecondsPerSecond);
        timerfd_settime(timer_, TFD_TIMER_ABSTIME, &when, nullptr);
    }

    void cancelWake() override {
        const itimerspec disarmed{};
        timerfd_settime(timer_, TFD_TIMER_ABSTIME, &disarmed, nullptr);
        wake_ = {};
    }

private:
    void expired() {
        std::uint64_t expirations = 0;
        // Drained, or the notifier would fire again at once.
        if (read(timer_, &expirations, sizeof expirations) < 0 || !wake_) {
            return;
        }
        std::exchange(wake_, {})();
    }

    int timer_;
    QSocketNotifier notifier_;
    std::function<void()> wake_;
};

} // namespace

std::unique_ptr<FrameClock> MakeSteadyFrameClock() {
    return std::make_unique<SteadyFrameClock>();
}

} // namespace forms
