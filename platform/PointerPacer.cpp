#include "PointerPacer.h"

#include <cmath>
#include <utility>

namespace forms {

PointerPacer::PointerPacer(std::function<double()> refreshRate)
    : refreshRate_(std::move(refreshRate)), clock_(MakeSteadyFrameClock()) {}

void PointerPacer::setEnabled(bool enabled) {
    if (!enabled) {
        flush();
    }
    enabled_ = enabled;
}

void PointerPacer::setClock(std::unique_ptr<FrameClock> clock) {
    flush();
    clock_ = std::move(clock);
    lastApplied_.reset(); // a time of the old clock means nothing to the new one
}

PointerPacer::Time PointerPacer::FrameIntervalOf(double refreshRate) {
    constexpr double fallbackRate = 60;
    constexpr double highestRate = 1000; // beyond any display; a driver's placeholder
    const double rate = refreshRate > 1 && refreshRate <= highestRate ? refreshRate : fallbackRate;
    return Time(std::llround(1e9 / rate));
}

void PointerPacer::submit(const void* source, std::function<void()> apply) {
    if (pending_ && source != pendingSource_) {
        flush();
    }
    if (!enabled_) {
        apply();
        return;
    }
    const Time now = clock_->now();
    if (!pending_ && (!lastApplied_ || now - *lastApplied_ >= frameInterval())) {
        lastApplied_ = now;
        apply();
        return;
    }
    const bool waiting = hasPendingMove();
    pending_ = std::move(apply);
    pendingSource_ = source;
    if (!waiting) {
        clock_->wakeAt(*lastApplied_ + frameInterval(), [this] { applyPending(); });
    }
}

void PointerPacer::flush() {
    if (pending_) {
        clock_->cancelWake();
        applyPending();
    }
}

void PointerPacer::discard() {
    clock_->cancelWake();
    pending_ = {};
    pendingSource_ = nullptr;
}

// Taken out before it runs: its handlers may bring more moves, which wait
// for the next frame.
void PointerPacer::applyPending() {
    if (!pending_) {
        return;
    }
    lastApplied_ = clock_->now();
    const std::function<void()> apply = std::exchange(pending_, {});
    pendingSource_ = nullptr;
    apply();
}

} // namespace forms
