// A frame clock the test steps by hand: time stands still until advanced,
// and a wake-up runs when the time reaches its deadline, at that time (or
// later by a lateness the test sets, as a busy event loop would run it).
#pragma once

#include "platform/Form.h"
#include "platform/FrameClock.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace forms::test {

class ManualFrameClock final : public FrameClock {
public:
    Time now() const override { return now_; }
    void wakeAt(Time deadline, std::function<void()> wake) override {
        deadline_ = deadline;
        wake_ = std::move(wake);
    }
    void cancelWake() override {
        deadline_.reset();
        wake_ = {};
    }

    // Time passes; the wake-ups it reaches run as the event loop would run them.
    void advance(Time step) {
        const Time until = now_ + step;
        while (deadline_ && *deadline_ + lateness_ <= until) {
            now_ = std::max(now_, *deadline_ + lateness_);
            deadline_.reset();
            std::exchange(wake_, {})();
        }
        now_ = until;
    }
    std::optional<Time> deadline() const { return deadline_; }
    void setLateness(Time lateness) { lateness_ = lateness; }

    // Replaces the form's clock with a new manual one, which the form owns.
    static ManualFrameClock& InstallOn(Form& form) {
        auto clock = std::make_unique<ManualFrameClock>();
        ManualFrameClock& installed = *clock;
        form.pointerPacer().setClock(std::move(clock));
        return installed;
    }

private:
    Time now_{0};
    Time lateness_{0};
    std::optional<Time> deadline_;
    std::function<void()> wake_;
};

} // namespace forms::test
