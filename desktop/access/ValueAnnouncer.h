// Tells assistive tools when the slider's, the map's or the swatch's value has
// changed, whatever changed it: once per user action, after the window's
// refresh has finished, so no half-written colour is announced. A screen
// reader hears the change once, short, from the control that has the focus:
// the map its channels and the colour ("緑 1、青 0、#C80100"), any other
// control but a slider or a text field the colour and its contrast against
// white ("#FF8800、白に対して 2.39:1"); a slider says its own value, and
// what is typed into a field is heard as typed.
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

    // What a screen reader is to say, and the object it says it from: spoken
    // through the bridge unless another speaker is given (with a listener and
    // no speaker, nothing is spoken).
    using Speaker = std::function<void(QObject&, const QString&)>;

    explicit ValueAnnouncer(frmMain& window, Listener listener = {});

    void setSpeaker(Speaker speaker) { speaker_ = std::move(speaker); }
    // Says the text once, from the control that has the window's focus (the
    // window itself where none has), also while held.
    void say(const QString& text) const;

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
    // The short text heard of a change from the focused control, or none.
    QString spokenChange(const Snapshot& now, const Snapshot& before) const;

    WindowRoutines routines_;
    Listener listener_;
    Speaker speaker_;
    Snapshot announced_;
    bool scheduled_ = false;
    bool held_ = false;
};
