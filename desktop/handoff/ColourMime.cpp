/*
 * Packs a colour as both colour data and hex text, and reads either back.
 */
#include "ColourMime.h"

#include <QColor>
#include <QMimeData>
#include <QPainter>

std::unique_ptr<QMimeData> ColourMimeData(const ChannelValues& colour) {
    auto mime = std::make_unique<QMimeData>();
    mime->setColorData(QColor(colour[0], colour[1], colour[2]));
    mime->setText(HashHexText(colour));
    return mime;
}

std::optional<colour::Rgb8> ColourOfMime(const QMimeData& mime) {
    if (mime.hasColor()) {
        const auto colour = qvariant_cast<QColor>(mime.colorData());
        // Colour data that yields no valid QColor falls through to the text.
        if (colour.isValid()) {
            return Rgb8Of(colour.toRgb().rgb());
        }
    }
    if (mime.hasText()) {
        return ColourOfText(mime.text());
    }
    return std::nullopt;
}

QPixmap ColourSquare(const QColor& colour, int side, qreal ratio) {
    // A side of 16 at ratio 1.5 gets 24 device pixels, while the painter still works in 16 logical
    // units.
    QPixmap image(QSize(side, side) * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 0));
    // The outline reaches one past the given width, hence side - 1.
    painter.drawRect(0, 0, side - 1, side - 1);
    return image;
}
