// A small square of one colour with a thin black frame, at a display ratio:
// what a dragged colour shows under the pointer and the history's icons.
#pragma once

#include <QColor>
#include <QPixmap>

QPixmap ColourSquare(const QColor& colour, int side, qreal ratio);
