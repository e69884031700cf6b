/*
 * Works out each screen's device rectangle, to join them into one area or find the one holding a
 * point.
 */
#include "DeviceScreens.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

QRect DeviceGeometry(const QScreen& screen) {
    const QRect logical = screen.geometry();
    // At ratio 1.5, 1280x720 at (1920, 0) becomes 1920x1080, still at (1920, 0).
    return {logical.topLeft(), logical.size() * screen.devicePixelRatio()};
}

} // namespace

QRegion DeviceScreenArea() {
    QRegion area;
    for (const QScreen* screen : QGuiApplication::screens()) {
        area += DeviceGeometry(*screen);
    }
    return area;
}

QScreen* ScreenOfDevicePoint(QPoint device) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (DeviceGeometry(*screen).contains(device)) {
            return screen;
        }
    }
    // Null when Qt has no screens.
    return QGuiApplication::primaryScreen();
}
