/*
 * Chooses the source ScreenPicker reads colours from; a result left empty makes picking
 * unavailable there.
 */
#include "PlatformPick.h"

#include "DesktopPortal.h"
#include "XcbScreen.h"

#include <QGuiApplication>

ScreenPickBackends PlatformScreenPickBackends(QObject* portalOwner) {
    ScreenPickBackends backends;
    const QString platform = QGuiApplication::platformName();
    if (platform == QStringLiteral("wayland") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")) {
        backends.usePortal = true;
        backends.portal = new DesktopPortal(portalOwner); // NOLINT: owned by portalOwner
        return backends;
    }
    if (platform == QStringLiteral("xcb")) {
        // ScreenPicker needs both: if either is null, it has no way to pick.
        backends.pixels = XcbScreenPixels::Connect();
        backends.pointer = XcbPickPointer::Connect();
    }
    return backends;
}
