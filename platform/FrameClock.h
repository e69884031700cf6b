// The time the pointer pacer reads and the one wake-up it waits for. The
// steady clock wakes from the event loop; tests step a clock of their own,
// so no test is timed by the wall clock.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace forms {

class FrameClock {
public:
    using Time = std::chrono::nanoseconds;

    FrameClock() = default;
    virtual ~FrameClock() = default;
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    virtual Time now() const = 0;
    // Calls wake once, at the deadline or as soon after it as the event loop
    // allows; a later call replaces the wait.
    virtual void wakeAt(Time deadline, std::function<void()> wake) = 0;
    virtual void cancelWake() = 0;
};

// The monotonic clock, and a wake-up from the event loop at its deadline to
// the nanosecond.
std::unique_ptr<FrameClock> MakeSteadyFrameClock();

} // namespace forms
