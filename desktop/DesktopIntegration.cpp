#include "DesktopIntegration.h"

#include "AccessibleTexts.h"
#include "PickerAccessible.h"

DesktopIntegration::DesktopIntegration(frmMain& window, ScreenPickBackends backends,
                                       ValueAnnouncer::Listener announcements)
    : keyboard_(window), clipboard_(window), entry_(window), drop_(window, entry_),
      announcer_(window, std::move(announcements)),
      picker_(window, entry_, announcer_, std::move(backends)), pickAction_(window, picker_) {
    clipboard_.addMenuAction(pickAction_.action());
    const WindowRoutines routines(window);
    InstallPickerAccessibility(routines);
    SetAccessibleTexts(routines);
}
