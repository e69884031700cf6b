// Moves of a held button, applied at most once per frame of the window's
// screen, as the forms run time delivers one move per read of its message
// queue however fast the mouse reports: the moves that arrive within a
// frame are applied as one, the latest. The first move after a quiet frame
// is applied at once and a later one when its frame ends, so none waits
// longer than a frame. The form applies a pending move before anything else
// reaches the window (Form.h), so the handlers see the same steps in the
// same order, only fewer moves.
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

    // One frame of the window's screen now.
    Time frameInterval() const { return FrameIntervalOf(refreshRate_()); }
    // 60 Hz where a screen reports no sensible rate (none, or absurdly high).
    static Time FrameIntervalOf(double refreshRate);

    // A move from source (the box it arrived on): applied now, or kept as the
    // pending move, which it replaces. A pending move of another source is
    // applied first.
    void submit(const void* source, std::function<void()> apply);
    // Applies the pending move now, if there is one.
    void flush();
    // Forgets the pending move without applying it: its handlers are going.
    void discard();
    bool hasPendingMove() const { return static_cast<bool>(pending_); }

private:
    void applyPending();

    std::function<double()> refreshRate_;
    std::unique_ptr<FrameClock> clock_;
    bool enabled_ = true;
    std::function<void()> pending_;
    const void* pendingSource_ = nullptr;
    std::optional<Time> lastApplied_; // when a move was last applied, if since the clock was set
};

} // namespace forms
