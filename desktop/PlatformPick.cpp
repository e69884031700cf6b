#include "PlatformPick.h"

#include "XcbScreen.h"

#include <QGuiApplication>

// The portal client lands in its own files; until then the Wayland path
// stands without one, and the action says that no portal is there.
#if __has_include("DesktopPortal.h")
#include "DesktopPortal.h"
#define TINTWELL_HAS_DESKTOP_PORTAL 1
#endif

ScreenPickBackends PlatformScreenPickBackends(QObject* portalOwner) {
    ScreenPickBackends backends;
    const QString platform = QGuiApplication::platformName();
    if (platform == QStringLiteral("wayland") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")) {
        backends.usePortal = true;
#ifdef TINTWELL_HAS_DESKTOP_PORTAL
        backends.portal = new DesktopPortal(portalOwner); // NOLINT: owned by portalOwner
#else
        (void)portalOwner;
#endif
        return backends;
    }
    if (platform == QStringLiteral("xcb")) {
        backends.pixels = XcbScreenPixels::Connect();
        backends.pointer = XcbPickPointer::Connect();
    }
    return backends;
}
