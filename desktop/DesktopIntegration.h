// What a desktop application offers beyond the window's design: keys on the
// picture boxes, assistive tools, the clipboard and drag and drop. Each goes
// through the window's own routines, as the mouse and the fields do.
#pragma once

#include "ColourClipboard.h"
#include "ColourDrop.h"
#include "PickerKeyboard.h"
#include "ValueAnnouncer.h"

class DesktopIntegration {
public:
    explicit DesktopIntegration(frmMain& window);

private:
    PickerKeyboard keyboard_;
    ColourClipboard clipboard_;
    ColourDrop drop_;
    ValueAnnouncer announcer_;
};
