// Tells assistive tools when the slider's, the map's or the swatch's value has
// changed, whatever changed it: once per user action, after the window's
// refresh has finished, so no half-written colour is announced.
#pragma once

#include "desktop/window/WindowRoutines.h"

#include <QObject>
#include <functional>

class QAccessibleEvent;

class ValueAnnouncer : public QObject {
public:
    // Where the announcements go: the platform's accessibility bridge unless
    // another listener is given.
    using Listener = std::function<void(QAccessibleEvent&)>;

    explicit ValueAnnouncer(frmMain& window, Listener listener = {});

    // While held nothing is announced: a colour picked from the screen shows
    // live in the views, and only what the pick finally leaves is one action.
    void hold();
    // Announces what changed since the hold, once.
    void release();

private:
    struct Snapshot {
        std::array<forms::Integer, 3> colour{};
        forms::Integer channel = 0;
        std::array<forms::Integer, 2> point{};
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot take() const;
    void schedule();
    void announce();
    void send(QAccessibleEvent& event) const;

    WindowRoutines routines_;
    Listener listener_;
    Snapshot announced_;
    bool scheduled_ = false;
    bool held_ = false;
};
