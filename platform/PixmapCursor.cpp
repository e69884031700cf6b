/*
 * Makes a cursor from a pixmap after converting its hot spot to the unit that the running platform
 * reads.
 */
#include "PixmapCursor.h"

#include <QGuiApplication>
#include <cmath>

namespace forms {

QPoint PixmapCursorHotSpot(const QString& platformName, QPoint hotSpotInImage, double ratio) {
    if (!platformName.startsWith(QLatin1String("wayland"))) {
        return hotSpotInImage;
    }
    // At ratio 1.5 the hot spot (16, 10) becomes (11, 7); the ratio must not be zero.
    return {static_cast<int>(std::lround(hotSpotInImage.x() / ratio)),
            static_cast<int>(std::lround(hotSpotInImage.y() / ratio))};
}

QCursor PixmapCursor(const QPixmap& pixmap, QPoint hotSpotInImage) {
    const QPoint hotSpot = PixmapCursorHotSpot(QGuiApplication::platformName(), hotSpotInImage,
                                               pixmap.devicePixelRatio());
    return QCursor(pixmap, hotSpot.x(), hotSpot.y());
}

} // namespace forms
