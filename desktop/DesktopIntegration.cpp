/*
 * Chooses how the screen is read on this platform, then joins one window's desktop helpers to each
 * other. The menu, the drop and the eyedropper are handed the same intake, and the menu and the
 * copying share its history. The constructor body makes the links that the order of construction
 * leaves open, then installs the accessible interfaces and texts.
 */
#include "DesktopIntegration.h"

#include "desktop/access/AccessibleTexts.h"
#include "desktop/access/PickerAccessible.h"
#include "desktop/pick/portal/DesktopPortal.h"
#include "desktop/pick/x11/XcbBackends.h"

#include <QGuiApplication>

ScreenPickBackends PlatformScreenPickBackends(QObject* portalOwner) {
    ScreenPickBackends backends;
    const QString platform = QGuiApplication::platformName();
    // Tested before xcb, because under XWayland the platform name can be xcb too and the X11
    // branch would be taken.
    if (platform == QStringLiteral("wayland") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")) {
        backends.usePortal = true;
        backends.portal = NewDesktopPortal(portalOwner);
        return backends;
    }
    if (platform == QStringLiteral("xcb")) {
        backends.pixels = ConnectXcbScreenPixels();
        backends.pointer = ConnectXcbPickPointer();
    }
    return backends;
}

DesktopIntegration::DesktopIntegration(frmMain& window, ScreenPickBackends backends,
                                       ValueAnnouncer::Listener announcements)
    : keyboard_(window), entry_(window), intake_(entry_, history_), copy_(window, history_),
      menu_(window, history_, intake_, copy_), drop_(window, intake_), swatchToolTip_(window),
      announcer_(window, std::move(announcements)),
      eyedropper_(window, entry_, intake_, announcer_, std::move(backends)),
      eyedropperAction_(window, eyedropper_) {
    // The menu is constructed before the announcer and the eyedropper's action, so both reach it
    // only here.
    menu_.addAction(eyedropperAction_.action());
    menu_.setOpening([this](QWidget&, const QString& told) { announcer_.say(told); });
    menu_.setClosing([](QWidget& box) { TellReturnFromMenu(box); });
    copy_.setToldOfCopy([this](const QString& text) {
        announcer_.say(text + QStringLiteral(" をコピーしました"));
    });
    const WindowRoutines routines(window);
    keyboardToolTips_.watch(*routines.picSelectColor());
    keyboardToolTips_.watch(*eyedropperAction_.button());
    // The factory goes in before the texts, since naming a control can make the bridge ask for its
    // interface at once.
    InstallPickerAccessibility(routines);
    SetAccessibleTexts(routines);
}
