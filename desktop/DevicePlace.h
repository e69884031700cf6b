// Where a widget lies on the root window in device pixels, as the X server
// and the screen's pixels count them.
#pragma once

#include <QPoint>

class QWidget;

// Qt keeps each screen's top left corner in device pixels and scales the
// logical positions on it from there.
QPoint DeviceTopLeft(const QWidget& widget);
