// What a desktop application offers beyond the window's design: keys on the
// picture boxes, assistive tools, the clipboard, drag and drop, picking a
// colour from the screen, the session's history of colours and the swatch's
// contrast. Each goes through the window's own routines, as the mouse and the
// fields do. Made beside the window, and gone before it.
#pragma once

#include "ColourClipboard.h"
#include "ColourDrop.h"
#include "ColourHistory.h"
#include "ColourIntake.h"
#include "HexFieldEntry.h"
#include "PickAction.h"
#include "PickerKeyboard.h"
#include "ScreenPicker.h"
#include "SwatchToolTip.h"
#include "ValueAnnouncer.h"

class DesktopIntegration {
public:
    // Without backends the window cannot pick from the screen, and says why.
    // Announcements go to the accessibility bridge unless a listener is given.
    explicit DesktopIntegration(frmMain& window, ScreenPickBackends backends = {},
                                ValueAnnouncer::Listener announcements = {});

    ScreenPicker& screenPicker() { return picker_; }
    PickAction& pickAction() { return pickAction_; }
    // The colours taken in and handed out in this session.
    ColourHistory& history() { return history_; }

private:
    PickerKeyboard keyboard_;
    ColourHistory history_;
    HexFieldEntry entry_;
    ColourIntake intake_;
    ColourClipboard clipboard_;
    ColourDrop drop_;
    SwatchToolTip swatchToolTip_;
    ValueAnnouncer announcer_;
    ScreenPicker picker_;
    PickAction pickAction_;
};
