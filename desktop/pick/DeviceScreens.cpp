#include "DeviceScreens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

QRect DeviceGeometry(const QScreen& screen, const std::vector<QRect>& reported) {
    const QRect logical = screen.geometry();
    const auto same = std::find_if(reported.begin(), reported.end(), [&](const QRect& monitor) {
        return monitor.topLeft() == logical.topLeft();
    });
    if (same != reported.end()) {
        return *same;
    }
    return {logical.topLeft(), logical.size() * screen.devicePixelRatio()};
}

double Distance(const QRect& rect, QPoint point) {
    const int dx = std::max({rect.left() - point.x(), 0, point.x() - rect.right()});
    const int dy = std::max({rect.top() - point.y(), 0, point.y() - rect.bottom()});
    return std::hypot(dx, dy);
}

} // namespace

QRegion DeviceScreenArea(const std::vector<QRect>& reported) {
    QRegion area;
    for (const QScreen* screen : QGuiApplication::screens()) {
        area += DeviceGeometry(*screen, reported);
    }
    return area;
}

DeviceScreen NearestDeviceScreen(QPoint device, const std::vector<QRect>& reported) {
    DeviceScreen nearest{QGuiApplication::primaryScreen(), {}};
    if (nearest.screen != nullptr) {
        nearest.device = DeviceGeometry(*nearest.screen, reported);
    }
    double distance = nearest.screen != nullptr ? Distance(nearest.device, device) : INFINITY;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect geometry = DeviceGeometry(*screen, reported);
        if (const double to = Distance(geometry, device); to < distance) {
            nearest = {screen, geometry};
            distance = to;
        }
    }
    return nearest;
}

QPoint DeviceTopLeft(const QWidget& widget) {
    const QWidget& window = *widget.window();
    const double ratio = window.devicePixelRatioF();
    const QScreen* screen = window.screen();
    const QPoint corner = screen != nullptr ? screen->geometry().topLeft() : QPoint();
    const QPoint windowCorner = corner + (window.geometry().topLeft() - corner) * ratio;
    return windowCorner + widget.mapTo(&window, QPoint(0, 0)) * ratio;
}

QRect DeviceRect(const QWidget& widget) {
    return {DeviceTopLeft(widget), (QSizeF(widget.size()) * widget.devicePixelRatioF()).toSize()};
}
