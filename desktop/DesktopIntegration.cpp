#include "DesktopIntegration.h"

#include "AccessibleTexts.h"
#include "PickerAccessible.h"

DesktopIntegration::DesktopIntegration(frmMain& window)
    : keyboard_(window), clipboard_(window), drop_(window), announcer_(window) {
    const WindowRoutines routines(window);
    InstallPickerAccessibility(routines);
    SetAccessibleTexts(routines);
}
