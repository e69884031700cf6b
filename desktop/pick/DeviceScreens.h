// The monitors in device pixels of the root window, as the X server places
// them: Qt keeps each screen's top left corner in device pixels and only a
// rounded logical size, so each screen's size is the one the server reports
// for the monitor at that corner (a monitor 1001 device pixels wide at scale
// 2 is 501 logical ones, which would count one pixel too many), and Qt's
// size times the display ratio where it reports none. Between monitors of
// different sizes the root window holds pixels that no monitor shows.
#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <vector>

class QScreen;
class QWidget;

struct DeviceScreen {
    QScreen* screen = nullptr;
    QRect device; // its pixels on the root window
};

// The device pixels of all the monitors; empty when Qt knows none.
// `reported`: the monitors as the display server reports them, if it does.
QRegion DeviceScreenArea(const std::vector<QRect>& reported);
// The screen that shows `device`, or the nearest one where none does.
DeviceScreen NearestDeviceScreen(QPoint device, const std::vector<QRect>& reported);

// Where a widget lies on the root window in device pixels, as the X server
// and the screen's pixels count them: Qt keeps each screen's top left corner
// in device pixels and scales the logical positions on it from there.
QPoint DeviceTopLeft(const QWidget& widget);
QRect DeviceRect(const QWidget& widget);
