// The screen's pixels as the display server holds them, in device pixels of
// the root window, behind an interface so that tests can paint their own.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <optional>

class ScreenPixels {
public:
    ScreenPixels() = default;
    virtual ~ScreenPixels() = default;
    ScreenPixels(const ScreenPixels&) = delete;
    ScreenPixels& operator=(const ScreenPixels&) = delete;

    // The colour of one device pixel; none off the screen or if it cannot be read.
    virtual std::optional<QRgb> pixelAt(QPoint device) = 0;
    // A square of side × side device pixels centred on `device` (side odd),
    // Format_ARGB32; pixels off the screen are fully transparent.
    virtual QImage block(QPoint device, int side) = 0;
};
