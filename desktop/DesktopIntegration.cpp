#include "DesktopIntegration.h"

#include "AccessibleTexts.h"
#include "PickerAccessible.h"

namespace {
// Before anything else: naming a control already makes its accessible interface.
frmMain& WithAccessibility(frmMain& window) {
    const WindowRoutines routines(window);
    InstallPickerAccessibility(routines);
    SetAccessibleTexts(routines);
    return window;
}
} // namespace

DesktopIntegration::DesktopIntegration(frmMain& window)
    : keyboard_(WithAccessibility(window)), clipboard_(window), drop_(window), announcer_(window) {}
