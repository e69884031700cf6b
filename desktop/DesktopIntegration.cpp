/*
 * Builds the window's helpers and joins those that need each other. Members are constructed in the
 * header's order, so history_ and entry_ exist before intake_ refers to them, and are destroyed in
 * reverse.
 */
#include "DesktopIntegration.h"

#include "AccessibleTexts.h"
#include "ColourText.h"
#include "PickerAccessible.h"

DesktopIntegration::DesktopIntegration(frmMain& window, ScreenPickBackends backends,
                                       ValueAnnouncer::Listener announcements)
    : keyboard_(window), entry_(window), intake_(entry_, history_),
      clipboard_(window, history_, intake_), drop_(window, intake_), swatchToolTip_(window),
      announcer_(window, std::move(announcements)),
      picker_(window, entry_, announcer_, std::move(backends)), pickAction_(window, picker_) {
    clipboard_.addMenuAction(pickAction_.action());
    // Picked colours enter the history here, without ColourIntake::take; clipboard_ as context
    // ends the connection when it is destroyed.
    QObject::connect(&picker_, &ScreenPicker::taken, &clipboard_,
                     [this](QRgb colour) { history_.add(Rgb8Of(colour)); });
    const WindowRoutines routines(window);
    InstallPickerAccessibility(routines);
    SetAccessibleTexts(routines);
}
