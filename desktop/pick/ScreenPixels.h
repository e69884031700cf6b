// The screen's pixels as the display server holds them, in device pixels of
// the root window, behind an interface so that tests can paint their own.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>

class ScreenPixels {
public:
    ScreenPixels() = default;
    virtual ~ScreenPixels() = default;
    ScreenPixels(const ScreenPixels&) = delete;
    ScreenPixels& operator=(const ScreenPixels&) = delete;

    // A square of side × side device pixels centred on `device` (side odd),
    // Format_ARGB32; pixels off the screen are fully transparent.
    virtual QImage block(QPoint device, int side) = 0;
    // How far a channel read back may lie from the 8-bit level it was drawn
    // with: 0 where the screen holds 8 bits a channel or more.
    virtual int channelError() const { return 0; }
};
