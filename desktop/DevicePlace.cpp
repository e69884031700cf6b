/*
 * Converts a widget's logical position to device pixels.
 */
#include "DevicePlace.h"

#include <QScreen>
#include <QWidget>

QPoint DeviceTopLeft(const QWidget& widget) {
    const QWidget& window = *widget.window();
    const double ratio = window.devicePixelRatioF();
    const QScreen* screen = window.screen();
    const QPoint corner = screen != nullptr ? screen->geometry().topLeft() : QPoint();
    // Only the distance from the screen's corner is scaled: corner x 1920, window x 2020 and ratio
    // 2 give 1920 + 200 = 2120.
    const QPoint windowCorner = corner + (window.geometry().topLeft() - corner) * ratio;
    return windowCorner + widget.mapTo(&window, QPoint(0, 0)) * ratio;
}
