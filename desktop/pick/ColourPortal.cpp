/*
 * Turns an X11 window id into a portal's parent string, 255 giving x11:ff.
 */
#include "ColourPortal.h"

#include <QGuiApplication>

QString ColourPortal::ParentWindow(const QString& platformName, WId window) {
    if (platformName == QLatin1String("xcb")) {
        return QStringLiteral("x11:") + QString::number(window, 16);
    }
    return {};
}

QString ColourPortal::ParentWindow(const QWindow& window) {
    // winId() creates the platform window if there is none yet.
    return ParentWindow(QGuiApplication::platformName(), window.winId());
}
