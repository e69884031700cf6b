// What a desktop application offers beyond the window's design, put
// together: keys on the picture boxes and assistive tools (access/), the
// clipboard, the menu, drag and drop and the history (handoff/), and picking
// a colour from the screen (pick/), each through the window's own routines
// (window/), as the mouse and the fields do. Made beside the window, and gone
// before it.
#pragma once

#include "desktop/access/KeyboardToolTips.h"
#include "desktop/access/PickerKeyboard.h"
#include "desktop/access/SwatchToolTip.h"
#include "desktop/access/ValueAnnouncer.h"
#include "desktop/handoff/ColourCopy.h"
#include "desktop/handoff/ColourDrop.h"
#include "desktop/handoff/ColourMenu.h"
#include "desktop/pick/Eyedropper.h"
#include "desktop/pick/EyedropperAction.h"
#include "desktop/window/ColourHistory.h"
#include "desktop/window/ColourIntake.h"
#include "desktop/window/HexFieldEntry.h"

// Which way the running platform lets a colour be picked from the screen:
// Wayland (or WAYLAND_DISPLAY set, as under XWayland, where reads of the
// screen from the X side come back black), the desktop portal, owned by
// `portalOwner`; X11, the X server itself; anything else, no way.
ScreenPickBackends PlatformScreenPickBackends(QObject* portalOwner);

class DesktopIntegration {
public:
    // Without backends the window cannot pick from the screen, and says why.
    // Announcements go to the accessibility bridge unless a listener is given.
    explicit DesktopIntegration(frmMain& window, ScreenPickBackends backends = {},
                                ValueAnnouncer::Listener announcements = {});

    Eyedropper& eyedropper() { return eyedropper_; }
    ValueAnnouncer& announcer() { return announcer_; }
    EyedropperAction& eyedropperAction() { return eyedropperAction_; }
    // The colours taken in and handed out in this session.
    ColourHistory& history() { return history_; }

private:
    PickerKeyboard keyboard_;
    ColourHistory history_;
    HexFieldEntry entry_;
    ColourIntake intake_;
    ColourCopy copy_;
    ColourMenu menu_;
    ColourDrop drop_;
    SwatchToolTip swatchToolTip_;
    KeyboardToolTips keyboardToolTips_;
    ValueAnnouncer announcer_;
    Eyedropper eyedropper_;
    EyedropperAction eyedropperAction_;
};
