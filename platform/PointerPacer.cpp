#include "PointerPacer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace forms {
namespace {

constexpr double NanosecondsPerSecond = 1e9;

} // namespace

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
    cadence_.reset(); // a time of the old clock means nothing to the new one
}

double PointerPacer::SensibleRate(double refreshRate) {
    constexpr double fallbackRate = 60;
    constexpr double highestRate = 1000; // beyond any display; a driver's placeholder
    return refreshRate > 1 && refreshRate <= highestRate ? refreshRate : fallbackRate;
}

PointerPacer::Time PointerPacer::FrameIntervalOf(double refreshRate) {
    return Time(std::llround(NanosecondsPerSecond / SensibleRate(refreshRate)));
}

// Each end from the first, never from the one before: no rounding adds up.
PointerPacer::Time PointerPacer::Cadence::end(long long k) const {
    return first + Time(std::llround(static_cast<double>(k) * NanosecondsPerSecond / rate));
}

// The last frame that has ended by time.
long long PointerPacer::Cadence::frameAt(Time time) const {
    auto k = static_cast<long long>(
        std::floor(static_cast<double>((time - first).count()) * rate / NanosecondsPerSecond));
    while (end(k + 1) <= time) {
        ++k;
    }
    while (k > 0 && end(k) > time) {
        --k;
    }
    return std::max(k, 0LL);
}

bool PointerPacer::withinFrame(Time now) const {
    return cadence_ && now < cadence_->end(cadence_->frame + 1);
}

void PointerPacer::startCadence(Time at) {
    cadence_ = Cadence{at, SensibleRate(refreshRate_()), 0};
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
    if (!pending_ && !withinFrame(now)) {
        startCadence(now);
        apply();
        return;
    }
    const bool waiting = hasPendingMove();
    pending_ = std::move(apply);
    pendingSource_ = source;
    if (waiting) {
        return;
    }
    // On another screen the frames count from the last one, at its rate.
    if (const double rate = SensibleRate(refreshRate_()); rate != cadence_->rate) {
        cadence_ = Cadence{cadence_->end(cadence_->frame), rate, 0};
    }
    clock_->wakeAt(cadence_->end(cadence_->frame + 1), [this] { applyPending(clock_->now()); });
}

void PointerPacer::flush() {
    if (pending_) {
        clock_->cancelWake();
        applyPending(std::nullopt);
    }
}

void PointerPacer::discard() {
    clock_->cancelWake();
    pending_ = {};
    pendingSource_ = nullptr;
}

// Taken out before it runs: its handlers may bring more moves, which wait
// for the next frame. A wake-up applies the move as its frame's (or, were it
// later than that, as the frame then ending's); a flush starts a new cadence.
void PointerPacer::applyPending(std::optional<Time> onCadenceAt) {
    if (!pending_) {
        return;
    }
    if (onCadenceAt && cadence_) {
        cadence_->frame = std::max(cadence_->frame + 1, cadence_->frameAt(*onCadenceAt));
    } else {
        startCadence(clock_->now());
    }
    const std::function<void()> apply = std::exchange(pending_, {});
    pendingSource_ = nullptr;
    apply();
}

} // namespace forms
