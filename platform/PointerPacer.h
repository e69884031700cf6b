// Moves of a held button, applied at most once per frame of the window's
// screen, as the forms run time delivers one move per read of its message
// queue however fast the mouse reports: the moves that arrive within a
// frame are applied as one, the latest. The first move after a quiet frame
// is applied at once and starts the frames' cadence: every later frame ends a
// whole number of the screen's periods after it, to the nanosecond, so a late
// wake-up delays one frame and never the ones after it. The form applies a
// pending move before anything else reaches the window (Form.h), so the
// handlers see the same steps in the same order, only fewer moves.
#pragma once

#include "FrameClock.h"

#include <functional>
#include <memory>
#include <optional>

namespace forms {

class PointerPacer {
public:
    using Time = FrameClock::Time;

    // refreshRate gives the Hz of the window's screen now; it is read each
    // time a frame is timed, so the pace follows the window to another screen.
    explicit PointerPacer(std::function<double()> refreshRate);

    // Off, every move is applied as it arrives (a pending one first).
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    // The clock frames are timed by (the steady clock unless replaced); a
    // pending move is applied first.
    void setClock(std::unique_ptr<FrameClock> clock);

    // One frame of the window's screen now, to the nearest nanosecond.
    Time frameInterval() const { return FrameIntervalOf(refreshRate_()); }
    // 60 Hz where a screen reports no sensible rate (none, or absurdly high).
    static Time FrameIntervalOf(double refreshRate);
    static double SensibleRate(double refreshRate);

    // A move from source (the box it arrived on): applied now, or kept as the
    // pending move, which it replaces. A pending move of another source is
    // applied first.
    void submit(const void* source, std::function<void()> apply);
    // Applies the pending move now, if there is one; the cadence starts anew
    // from it.
    void flush();
    // Forgets the pending move without applying it: its handlers are going.
    void discard();
    bool hasPendingMove() const { return static_cast<bool>(pending_); }

private:
    // Frames at first + k / rate seconds; frame is the k of the last applied.
    struct Cadence {
        Time first;
        double rate;
        long long frame;
        Time end(long long k) const;
        long long frameAt(Time time) const;
    };

    bool withinFrame(Time now) const;
    void startCadence(Time at);
    void applyPending(std::optional<Time> onCadenceAt);

    std::function<double()> refreshRate_;
    std::unique_ptr<FrameClock> clock_;
    bool enabled_ = true;
    std::function<void()> pending_;
    const void* pendingSource_ = nullptr;
    std::optional<Cadence> cadence_; // since the clock was set
};

} // namespace forms
