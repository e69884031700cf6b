// A colour as drag-and-drop data, both ways, and the small picture of it
// that a drag and the history show.
#pragma once

#include "desktop/window/ChannelValues.h"

#include <QColor>
#include <QPixmap>
#include <memory>
#include <optional>

class QMimeData;

// What a drag of the colour carries: the colour itself (application/x-color)
// and its "#RRGGBB" text.
std::unique_ptr<QMimeData> ColourMimeData(const ChannelValues& colour);
// A dragged colour (application/x-color) first, else the dragged text.
std::optional<colour::Rgb8> ColourOfMime(const QMimeData& mime);
// A small square of one colour with a thin black frame, at a display ratio:
// what a dragged colour shows under the pointer, and the history's icons.
QPixmap ColourSquare(const QColor& colour, int side, qreal ratio);
