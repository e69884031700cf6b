// The root window's pixels read from the X server itself (GetImage), in
// device pixels, so every device pixel can be reached at any display scale,
// on every monitor of the root window.
#pragma once

#include "desktop/pick/ScreenPixels.h"

#include <cstdint>
#include <memory>
#include <xcb/xcb.h>

class XcbScreenPixels final : public ScreenPixels {
public:
    // Null when the application does not run on the xcb platform.
    static std::unique_ptr<XcbScreenPixels> Connect();

    XcbScreenPixels(xcb_connection_t* connection, const xcb_screen_t& screen);

    QImage block(QPoint device, int side) override;
    int channelError() const override;

private:
    QRgb decode(std::uint32_t value) const;

    xcb_connection_t* connection_;
    xcb_window_t root_;
    QRect bounds_;
    std::uint8_t depth_;
    int bitsPerPixel_ = 32;
    bool bigEndian_ = false;
    std::uint32_t masks_[3]{0xFF0000, 0xFF00, 0xFF};
};
