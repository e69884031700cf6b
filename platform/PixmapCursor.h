// A cursor from an image drawn for one display ratio, its hot spot given in
// the image's own pixels. The platforms read a pixmap cursor's hot spot in
// different units: Qt's xcb plugin hands it to the X server as it is (image
// pixels), its wayland plugin takes it in logical pixels (surface
// coordinates, scaled again by a fractional ratio's remainder).
#pragma once

#include <QCursor>
#include <QPixmap>
#include <QPoint>
#include <QString>

namespace forms {

QCursor PixmapCursor(const QPixmap& pixmap, QPoint hotSpotInImage);

// The hot spot to give QCursor on the named platform.
QPoint PixmapCursorHotSpot(const QString& platformName, QPoint hotSpotInImage, double ratio);

} // namespace forms
