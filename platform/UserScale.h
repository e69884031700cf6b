// A picture box's coordinate system: which user units its inner area spans.
#pragma once

#include <QPointF>
#include <QSizeF>

namespace forms {

struct UserScale {
    double left = 0;
    double top = 0;
    double width = 1;
    double height = 1;

    // User units to a position in a surface of `extent` (pixels of any kind).
    QPointF toSurface(QPointF user, QSizeF extent) const {
        return {(user.x() - left) * extent.width() / width,
                (user.y() - top) * extent.height() / height};
    }
    // The inverse of toSurface.
    QPointF toUser(QPointF surface, QSizeF extent) const {
        return {left + surface.x() * width / extent.width(),
                top + surface.y() * height / extent.height()};
    }
};

} // namespace forms
