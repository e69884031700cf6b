/*
 * Builds the text that names a window to the portal; on xcb an id of 255 gives "x11:ff".
 */
#include "PortalParentWindow.h"

#include <QGuiApplication>

QString PortalParentWindow(const QString& platformName, WId window) {
    if (platformName == QLatin1String("xcb")) {
        return QStringLiteral("x11:") + QString::number(window, 16);
    }
    return {};
}

QString PortalParentWindow(const QWindow& window) {
    return PortalParentWindow(QGuiApplication::platformName(), window.winId());
}
