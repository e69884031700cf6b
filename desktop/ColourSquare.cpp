/*
 * Paints a filled, framed square into a pixmap sized for the display.
 */
#include "ColourSquare.h"

#include <QPainter>

QPixmap ColourSquare(const QColor& colour, int side, qreal ratio) {
    QPixmap image(QSize(side, side) * ratio);
    // From here the painter counts in logical units: side 16 at ratio 2 has 32 pixels.
    image.setDevicePixelRatio(ratio);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(0, 0, side - 1, side - 1);
    return image;
}
