// The monitors in device pixels of the root window, as the X server places
// them: Qt keeps each screen's top left corner in device pixels and scales
// only its size. Between monitors of different sizes the root window holds
// pixels that no monitor shows.
#pragma once

#include <QPoint>
#include <QRegion>

class QScreen;

// The device pixels of all the monitors; empty when Qt knows none.
QRegion DeviceScreenArea();
// The screen that shows `device`, or the primary one where none does.
QScreen* ScreenOfDevicePoint(QPoint device);
