#include "ColourMime.h"

#include <QColor>
#include <QMimeData>

std::unique_ptr<QMimeData> ColourMimeData(const ChannelValues& colour) {
    auto mime = std::make_unique<QMimeData>();
    mime->setColorData(QColor(colour[0], colour[1], colour[2]));
    mime->setText(HashHexText(colour));
    return mime;
}

std::optional<colour::Rgb8> ColourOfMime(const QMimeData& mime) {
    if (mime.hasColor()) {
        const auto colour = qvariant_cast<QColor>(mime.colorData());
        if (colour.isValid()) {
            return Rgb8Of(colour.toRgb().rgb());
        }
    }
    if (mime.hasText()) {
        return ColourOfText(mime.text());
    }
    return std::nullopt;
}
